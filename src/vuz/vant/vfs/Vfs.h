#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsMountEntry.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Vant {

class MemoryStream;
class VfsArchive;
class VfsListener;
class VfsPathIndex;
struct VfsFileInfo;

// The virtual file system: archives mounted into one tree of paths ("/" between components),
// served by its own thread "Vfs". Every operation is a request to that thread; the synchronous
// ones wait for it (a caller on the thread itself serves the queue while it waits).
class Vfs {
public:
    using ListenerFilter = std::function<bool(UtfStringView path)>;
    using ReadCompletion = std::function<void(const VfsReadResult& result)>;
    using MountCompletion = std::function<void(const VfsResult& result)>;
    // A shared copy of the index of every mounted file, replaced whenever the tree changes.
    using VfsDirectoryStructureCache = SharedPtr<const VfsPathIndex>;

    // Starts the thread.
    Vfs();
    // Stops the thread after its current pass; requests still queued fail with kShutDown.
    ~Vfs();
    Vfs(const Vfs&) = delete;
    Vfs& operator=(const Vfs&) = delete;

    // Mounts the archives in list order: of several that hold a path, the latest in the list
    // supplies it. An archive that cannot be opened is left out; the completion gets the first
    // failure (or success) on the file system's thread.
    void Mount(const Vector<VfsMountEntry>& entries, MountCompletion completion = MountCompletion());
    VfsResult MountSync(const Vector<VfsMountEntry>& entries);
    VfsResult MountSync(UtfStringView prefix, const SharedPtr<VfsArchive>& archive);

    // The whole file into the stream (position 0); the stream is empty when the read fails.
    VfsResult ReadSync(UtfStringView path, MemoryStream& stream);
    // The same without waiting: the completion runs on the file system's thread. The stream must
    // live until then.
    void ReadAsync(UtfStringView path, MemoryStream& stream, ReadCompletion completion);
    // Up to count bytes of the file at the offset; waits.
    void ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                std::uint64_t offset);

    // The file's record (size first); false when no mounted file has the path.
    bool GetFileInfo(UtfStringView path, VfsFileInfo& info) const;
    // Every mounted path, in the file system's order; waits.
    void ListAllFiles(Vector<UtfString>& paths);
    VfsDirectoryStructureCache ListFiles() const;

    // From the next change on, the listener hears of files that pass the filter (all files when
    // it is empty). Removing it waits, so that after the call it is no longer called.
    void AddListener(VfsListener* listener, ListenerFilter filter = ListenerFilter());
    void RemoveListener(VfsListener* listener, ListenerFilter filter = ListenerFilter());

    bool IsVfsThread() const;
    // Serves the queued requests once; for waits on the file system's own thread.
    void Pump();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Vant
