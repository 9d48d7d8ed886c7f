#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/save/SaveInterface.h"

namespace Vant {

class MemoryStream;
class SaveFileSystem;
class SaveManifest;

// The save folder, operation by operation, on the calling thread.
//
// Layout: <root>/<path_prefix>/<container>/<stream>. Each container folder holds a manifest
// (".manifest", see SaveManifest) naming its streams with their sizes and CRCs; the manifest is the
// commit point of a store. Beside it, <container>.backup/ holds one earlier copy of streams with its
// own manifest. A store writes every stream to "<stream>.tmp" and syncs it, keeps the copy the
// manifest vouches for in the backup folder (recording it in the backup manifest first), renames the
// new files into place, syncs the folders and only then replaces the manifest. Until that last rename
// the old manifest still describes the old bytes, found either in place or in the backup; after it,
// the new. A load takes each stream in place when it matches the manifest, else from the backup when
// that matches the backup's record (the copy a cut store moved there, or the previous version of a
// damaged stream); neither gives "corrupted".
class SaveFolder {
public:
    SaveFolder(UtfStringView root, SaveFileSystem& files);

    SaveLoadResult Load(const UtfString& container, const SaveParams& params, const SaveStreamFilter& filter);
    SaveEnumerateResult Enumerate(const SaveParams& params);
    SaveStoreResult Store(const UtfString& container, const SavePackage& package, const SaveParams& params);
    SaveStoreResult DeleteContainer(const UtfString& container, const SaveParams& params);

private:
    enum class ManifestState { kOk, kMissing, kDamaged, kUnreadable };

    // The folder of the params' path prefix, or the error of a refused prefix.
    Optional<SaveError> ResolveBase(const SaveParams& params, UtfString& base) const;
    int ReadWholeFile(const UtfString& path, MemoryStream& out);
    int WriteWholeFile(const UtfString& path, const void* data, std::uint64_t size);
    ManifestState ReadManifest(const UtfString& folder, SaveManifest& manifest, int& error);
    int WriteManifest(const UtfString& folder, const SaveManifest& manifest);
    // True when the file holds exactly the bytes of the manifest entry.
    bool Matches(const UtfString& path, const SaveManifest& manifest, UtfStringView name);
    int MakeDirectories(const UtfString& path);
    int RemoveTree(const UtfString& path);
    int RebuildManifest(const UtfString& folder, SaveManifest& manifest);

    UtfString m_root;
    SaveFileSystem& m_files;
};

} // namespace Vant
