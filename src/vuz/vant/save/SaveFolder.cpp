#include "vuz/vant/save/SaveFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/save/SaveFileSystem.h"
#include "vuz/vant/save/SaveManifest.h"
#include "vuz/vant/save/SaveNames.h"

namespace Vant {

namespace {

constexpr const char* kSaveFolderLocation = "vuz/vant/save/SaveFolder";
constexpr const char* kManifestName = ".manifest";
constexpr const char* kManifestTempName = ".manifest.tmp";
constexpr const char* kBackupSuffix = ".backup";
constexpr const char* kTempSuffix = ".tmp";
// Where a deleted container goes before its files are removed, so that it disappears at once.
constexpr const char* kTrashName = ".deleting";
constexpr std::int64_t kMinimumRead = 4096;
// Large streams go to the disk a chunk at a time.
constexpr std::uint64_t kWriteChunk = 1u << 24;

UtfString Join(const UtfString& folder, UtfStringView name) {
    UtfString path(folder);
    PathUtils::Combine(path, name);
    return path;
}

UtfString Quoted(UtfStringView text) {
    UtfString quoted("`");
    quoted += text;
    quoted += "`";
    return quoted;
}

void Warn(const UtfString& text) {
    const UtfString line = "[WARNING] " + text;
    Log(line.c_str(), kSaveFolderLocation);
}

bool EndsWith(UtfStringView name, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return name.size() >= length && std::memcmp(name.end() - length, suffix, length) == 0;
}

SaveError Refused(const char* what, UtfStringView name) {
    return SaveError(SaveError::kFileOperation, UtfString("Invalid save ") + what + " name: " + Quoted(name));
}

SaveError Failed(int error, const char* operation, const UtfString& path) {
    return SaveError::FromErrno(error, UtfString(operation) + " " + Quoted(path));
}

UtfStringView NameOf(const SavePackage::StreamPtr& stream) {
    const NamedMemoryStream::Name& name = stream->GetName();
    return UtfStringView(name.data(), name.size());
}

bool Contains(const Vector<UtfString>& names, UtfStringView name) {
    for (const UtfString& item : names) {
        if (UtfStringView(item) == name)
            return true;
    }
    return false;
}

} // namespace

SaveFolder::SaveFolder(UtfStringView root, SaveFileSystem& files) : m_root(root), m_files(files) {}

Optional<SaveError> SaveFolder::ResolveBase(const SaveParams& params, UtfString& base) const {
    const UtfStringView prefix = params.GetOption(kSaveOptionPathPrefix);
    if (!SaveNames::IsValidPathPrefix(prefix))
        return Refused("path prefix", prefix);
    base = m_root;
    if (!prefix.empty())
        PathUtils::Combine(base, prefix);
    return none;
}

int SaveFolder::ReadWholeFile(const UtfString& path, MemoryStream& out) {
    out.Reset();
    // The size is only a hint for the first buffer: the file is read to its end whatever it says.
    SaveFileSystem::FileInfo info;
    const std::int64_t hint = m_files.Stat(path.c_str(), info) == 0 ? static_cast<std::int64_t>(info.m_size) : 0;
    int file = -1;
    if (int error = m_files.OpenRead(path.c_str(), file))
        return error;
    int result = 0;
    out.Reserve(hint + 1);
    for (;;) {
        const std::int64_t length = out.GetSize();
        if (out.GetCapacity() <= length)
            out.Reserve(std::max<std::int64_t>(length + kMinimumRead, length + length / 2));
        if (out.GetCapacity() <= length) {
            result = ENOMEM;
            break;
        }
        std::size_t got = 0;
        result = m_files.Read(file, out.GetData() + length, static_cast<std::size_t>(out.GetCapacity() - length), got);
        if (result != 0 || got == 0)
            break;
        out.Resize(length + static_cast<std::int64_t>(got));
    }
    m_files.Close(file);
    out.Seek(0, 0);
    return result;
}

int SaveFolder::WriteWholeFile(const UtfString& path, const void* data, std::uint64_t size) {
    int file = -1;
    if (int error = m_files.Create(path.c_str(), file))
        return error;
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    int result = 0;
    while (size > 0 && result == 0) {
        const std::uint64_t part = std::min(size, kWriteChunk);
        result = m_files.Write(file, bytes, static_cast<std::size_t>(part));
        bytes += part;
        size -= part;
    }
    if (result == 0)
        result = m_files.Sync(file);
    const int closed = m_files.Close(file);
    return result != 0 ? result : closed;
}

SaveFolder::ManifestState SaveFolder::ReadManifest(const UtfString& folder, SaveManifest& manifest, int& error) {
    MemoryStream bytes;
    error = ReadWholeFile(Join(folder, kManifestName), bytes);
    if (error == ENOENT)
        return ManifestState::kMissing;
    if (error != 0)
        return ManifestState::kUnreadable;
    if (!manifest.ReadFrom(bytes.GetData(), static_cast<std::size_t>(bytes.GetSize())))
        return ManifestState::kDamaged;
    return ManifestState::kOk;
}

int SaveFolder::WriteManifest(const UtfString& folder, const SaveManifest& manifest) {
    MemoryStream bytes;
    manifest.WriteTo(bytes);
    const UtfString temp = Join(folder, kManifestTempName);
    if (int error = WriteWholeFile(temp, bytes.GetData(), static_cast<std::uint64_t>(bytes.GetSize())))
        return error;
    if (int error = m_files.Rename(temp.c_str(), Join(folder, kManifestName).c_str()))
        return error;
    return m_files.SyncDirectory(folder.c_str());
}

bool SaveFolder::Matches(const UtfString& path, const SaveManifest& manifest, UtfStringView name) {
    const SaveManifest::Entry* entry = manifest.Find(name);
    if (!entry)
        return false;
    MemoryStream bytes;
    return ReadWholeFile(path, bytes) == 0 &&
           entry->Describes(bytes.GetData(), static_cast<std::uint64_t>(bytes.GetSize()));
}

int SaveFolder::MakeDirectories(const UtfString& path) {
    SaveFileSystem::FileInfo info;
    if (m_files.Stat(path.c_str(), info) == 0)
        return info.m_isDirectory ? 0 : ENOTDIR;
    UtfString partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') {
            partial.push_back(path[i]);
            continue;
        }
        if (!partial.empty() && partial != "/") {
            const int error = m_files.MakeDirectory(partial.c_str());
            if (error != 0 && error != EEXIST)
                return error;
        }
        if (i < path.size())
            partial.push_back('/');
    }
    return 0;
}

int SaveFolder::RemoveTree(const UtfString& path) {
    Vector<SaveFileSystem::DirectoryEntry> entries;
    if (int error = m_files.List(path.c_str(), entries))
        return error;
    int result = 0;
    for (const SaveFileSystem::DirectoryEntry& entry : entries) {
        const UtfString child = Join(path, entry.m_name);
        const int error = entry.m_isDirectory ? RemoveTree(child) : m_files.Unlink(child.c_str());
        if (error != 0 && error != ENOENT && result == 0)
            result = error;
    }
    const int error = m_files.RemoveDirectory(path.c_str());
    return result != 0 ? result : error;
}

int SaveFolder::RebuildManifest(const UtfString& folder, SaveManifest& manifest) {
    manifest = SaveManifest();
    Vector<SaveFileSystem::DirectoryEntry> entries;
    if (int error = m_files.List(folder.c_str(), entries))
        return error;
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.m_name.compare(b.m_name) < 0; });
    MemoryStream bytes;
    for (const SaveFileSystem::DirectoryEntry& entry : entries) {
        if (entry.m_isDirectory || !SaveNames::IsValidStreamName(entry.m_name))
            continue;
        if (ReadWholeFile(Join(folder, entry.m_name), bytes) != 0)
            continue;
        const std::uint64_t size = static_cast<std::uint64_t>(bytes.GetSize());
        manifest.Set(entry.m_name, size, SaveManifest::Checksum(bytes.GetData(), size));
    }
    return 0;
}

SaveLoadResult SaveFolder::Load(const UtfString& container, const SaveParams& params, const SaveStreamFilter& filter) {
    UtfString base;
    if (Optional<SaveError> refused = ResolveBase(params, base))
        return *refused;
    if (!SaveNames::IsValidContainerName(container))
        return Refused("container", container);
    const UtfString folder = Join(base, container);
    const UtfString backup = folder + kBackupSuffix;

    SaveFileSystem::FileInfo info;
    if (int error = m_files.Stat(folder.c_str(), info)) {
        // Nothing saved yet is no failure: a first start has nothing to load.
        if (error == ENOENT)
            return SavePackage();
        return Failed(error, "Cannot read save folder", folder);
    }
    if (!info.m_isDirectory)
        return Failed(ENOTDIR, "Cannot read save folder", folder);

    int error = 0;
    SaveManifest current;
    const ManifestState state = ReadManifest(folder, current, error);
    if (state == ManifestState::kUnreadable)
        return Failed(error, "Cannot read save manifest of", folder);
    SaveManifest previous;
    const ManifestState previousState = ReadManifest(backup, previous, error);
    const bool hasPrevious = previousState == ManifestState::kOk;

    // Without a usable manifest only the backup's own record can vouch for any bytes.
    const bool backupOnly = state != ManifestState::kOk;
    if (backupOnly) {
        if (!hasPrevious) {
            if (state == ManifestState::kMissing)
                return SavePackage();
            return SaveError(SaveError::kCorrupted,
                             "Save container " + Quoted(container) + " is damaged and has no usable backup");
        }
        Warn("save container " + Quoted(container) + " has no usable manifest; loading its backup");
    }
    const SaveManifest& listing = backupOnly ? previous : current;

    SavePackage package;
    for (const SaveManifest::Entry& entry : listing.GetEntries()) {
        if (filter && !filter(entry.m_name))
            continue;
        SavePackage::StreamPtr stream = package.GetOrCreateStream(entry.m_name);
        if (!stream)
            return SaveError::FromErrno(ENOMEM, "Cannot load save stream " + Quoted(entry.m_name));
        const UtfString primary = Join(folder, entry.m_name);
        const UtfString copy = Join(backup, entry.m_name);
        int failure = 0;
        auto size = [&stream] { return static_cast<std::uint64_t>(stream->GetSize()); };

        if (!backupOnly) {
            const int read = ReadWholeFile(primary, *stream);
            if (read == 0 && entry.Describes(stream->GetData(), size()))
                continue;
            if (read != ENOENT)
                failure = read;
        }
        // The backup's record also vouches for the copy a store that was cut short had moved there.
        const int read = ReadWholeFile(copy, *stream);
        if (read == 0) {
            const SaveManifest::Entry* older = previous.Find(entry.m_name);
            if (hasPrevious && older && older->Describes(stream->GetData(), size())) {
                if (!backupOnly)
                    Warn("save stream " + Quoted(entry.m_name) + " of " + Quoted(container) +
                         " is missing or damaged; loading the copy in its backup");
                continue;
            }
        } else if (read != ENOENT && failure == 0) {
            failure = read;
        }
        if (failure != 0)
            return Failed(failure, "Cannot read save stream", primary);
        return SaveError(SaveError::kCorrupted, "Save stream " + Quoted(entry.m_name) + " of " + Quoted(container) +
                                                    " is damaged and has no usable backup");
    }
    return package;
}

SaveEnumerateResult SaveFolder::Enumerate(const SaveParams& params) {
    UtfString base;
    if (Optional<SaveError> refused = ResolveBase(params, base))
        return *refused;
    Vector<SaveFileSystem::DirectoryEntry> entries;
    if (int error = m_files.List(base.c_str(), entries)) {
        if (error == ENOENT)
            return Vector<SaveInfo>();
        return Failed(error, "Cannot list save folder", base);
    }
    Vector<SaveInfo> infos;
    for (const SaveFileSystem::DirectoryEntry& entry : entries) {
        if (!entry.m_isDirectory || !SaveNames::IsValidContainerName(entry.m_name))
            continue;
        // A folder is a container once a store has finished in it; a folder of a longer path
        // prefix is not.
        const UtfString folder = Join(base, entry.m_name);
        SaveFileSystem::FileInfo info;
        if (m_files.Stat(Join(folder, kManifestName).c_str(), info) != 0 &&
            m_files.Stat(Join(folder + kBackupSuffix, kManifestName).c_str(), info) != 0)
            continue;
        SaveInfo saveInfo;
        saveInfo.m_name = entry.m_name;
        infos.push_back(std::move(saveInfo));
    }
    std::sort(infos.begin(), infos.end(), [](const SaveInfo& a, const SaveInfo& b) { return a.m_name < b.m_name; });
    return infos;
}

SaveStoreResult SaveFolder::Store(const UtfString& container, const SavePackage& package, const SaveParams& params) {
    UtfString base;
    if (Optional<SaveError> refused = ResolveBase(params, base))
        return refused;
    if (!SaveNames::IsValidContainerName(container))
        return Refused("container", container);
    Vector<UtfString> written;
    for (const SavePackage::StreamPtr& stream : package.GetStreams()) {
        const UtfStringView name = NameOf(stream);
        if (!SaveNames::IsValidStreamName(name))
            return Refused("stream", name);
        if (Contains(written, name))
            return SaveError(SaveError::kFileOperation, "Save package holds two streams named " + Quoted(name));
        written.emplace_back(name);
    }
    Vector<UtfString> removed;
    for (const UtfString& name : package.GetRemovedNames()) {
        if (!SaveNames::IsValidStreamName(name))
            return Refused("stream", name);
        // A name that is also written keeps its new bytes.
        if (!Contains(written, name))
            removed.push_back(name);
    }

    const UtfString folder = Join(base, container);
    const UtfString backup = folder + kBackupSuffix;
    if (int error = MakeDirectories(base))
        return Failed(error, "Cannot create save folder", base);
    SaveFileSystem::FileInfo info;
    bool createdFolder = false;
    if (int error = m_files.Stat(folder.c_str(), info)) {
        if (error != ENOENT)
            return Failed(error, "Cannot read save folder", folder);
        // A backup left by a deleted container of this name is no version of the new one.
        error = RemoveTree(backup);
        if (error != 0 && error != ENOENT)
            return Failed(error, "Cannot remove old save backup", backup);
        if ((error = m_files.MakeDirectory(folder.c_str())))
            return Failed(error, "Cannot create save folder", folder);
        createdFolder = true;
    } else if (!info.m_isDirectory) {
        return Failed(ENOTDIR, "Cannot store into", folder);
    }
    int error = m_files.MakeDirectory(backup.c_str());
    if (error != 0 && error != EEXIST)
        return Failed(error, "Cannot create save backup folder", backup);
    if ((createdFolder || error == 0) && (error = m_files.SyncDirectory(base.c_str())))
        return Failed(error, "Cannot sync save folder", base);

    SaveManifest current;
    SaveManifest previous;
    const ManifestState previousState = ReadManifest(backup, previous, error);
    if (previousState == ManifestState::kUnreadable)
        return Failed(error, "Cannot read save manifest of", backup);
    if (previousState == ManifestState::kDamaged)
        Warn("save backup manifest of " + Quoted(container) + " is damaged; starting a new one");
    switch (ReadManifest(folder, current, error)) {
    case ManifestState::kOk:
        break;
    case ManifestState::kMissing:
        // What a load shows then is the backup's record; keep those streams.
        current = previous;
        break;
    case ManifestState::kDamaged:
        Warn("save manifest of " + Quoted(container) + " is damaged; rebuilding it from the files in place");
        if ((error = RebuildManifest(folder, current)))
            return Failed(error, "Cannot list save folder", folder);
        break;
    case ManifestState::kUnreadable:
        return Failed(error, "Cannot read save manifest of", folder);
    }

    // Temporaries of an interrupted store are never part of the container.
    Vector<SaveFileSystem::DirectoryEntry> entries;
    if ((error = m_files.List(folder.c_str(), entries)))
        return Failed(error, "Cannot list save folder", folder);
    for (const SaveFileSystem::DirectoryEntry& entry : entries) {
        if (!entry.m_isDirectory && EndsWith(entry.m_name, kTempSuffix))
            m_files.Unlink(Join(folder, entry.m_name).c_str());
    }

    Vector<UtfString> temporaries;
    auto fail = [&](const SaveError& failure) -> SaveStoreResult {
        for (const UtfString& temp : temporaries)
            m_files.Unlink(temp.c_str());
        return failure;
    };

    SaveManifest next = current;
    for (const SavePackage::StreamPtr& stream : package.GetStreams()) {
        const UtfStringView name = NameOf(stream);
        const UtfString temp = Join(folder, name) + kTempSuffix;
        const std::uint64_t size = static_cast<std::uint64_t>(stream->GetSize());
        temporaries.push_back(temp);
        if ((error = WriteWholeFile(temp, stream->GetData(), size)))
            return fail(Failed(error, "Cannot write save file", temp));
        next.Set(name, size, SaveManifest::Checksum(stream->GetData(), size));
    }

    // The copy the current manifest vouches for must survive until the new manifest is in place: it
    // moves to the backup, recorded there first. A copy in place that does not match is not moved, so
    // whatever the backup holds (from a store that was cut short, say) stays.
    SaveManifest nextPrevious = previous;
    bool previousChanged = previousState == ManifestState::kDamaged;
    Vector<UtfString> moves;
    for (const UtfString& name : written) {
        const SaveManifest::Entry* entry = current.Find(name);
        if (!entry || !Matches(Join(folder, name), current, name))
            continue;
        moves.push_back(name);
        const SaveManifest::Entry* older = nextPrevious.Find(name);
        if (!older || older->m_size != entry->m_size || older->m_crc != entry->m_crc) {
            nextPrevious.Set(*entry);
            previousChanged = true;
        }
    }
    if (previousChanged && (error = WriteManifest(backup, nextPrevious)))
        return fail(Failed(error, "Cannot write save manifest of", backup));
    for (const UtfString& name : moves) {
        const UtfString from = Join(folder, name);
        if ((error = m_files.Rename(from.c_str(), Join(backup, name).c_str())))
            return fail(Failed(error, "Cannot back up save file", from));
    }
    if (!moves.empty()) {
        if ((error = m_files.SyncDirectory(backup.c_str())))
            return fail(Failed(error, "Cannot sync save folder", backup));
    }
    for (const UtfString& name : written) {
        const UtfString to = Join(folder, name);
        if ((error = m_files.Rename((to + kTempSuffix).c_str(), to.c_str())))
            return fail(Failed(error, "Cannot replace save file", to));
    }
    if ((error = m_files.SyncDirectory(folder.c_str())))
        return fail(Failed(error, "Cannot sync save folder", folder));

    for (const UtfString& name : removed)
        next.Remove(name);
    if ((error = WriteManifest(folder, next)))
        return fail(Failed(error, "Cannot write save manifest of", folder));

    // The new manifest no longer names the removed streams: their files are only litter now.
    for (const UtfString& name : removed) {
        for (const UtfString& path : {Join(folder, name), Join(backup, name)}) {
            const int unlinked = m_files.Unlink(path.c_str());
            if (unlinked != 0 && unlinked != ENOENT)
                Warn("cannot remove save file " + Quoted(path) + ": " + std::strerror(unlinked));
        }
    }
    return none;
}

SaveStoreResult SaveFolder::DeleteContainer(const UtfString& container, const SaveParams& params) {
    UtfString base;
    if (Optional<SaveError> refused = ResolveBase(params, base))
        return refused;
    if (!SaveNames::IsValidContainerName(container))
        return Refused("container", container);
    const UtfString folder = Join(base, container);
    const UtfString backup = folder + kBackupSuffix;

    Vector<SaveFileSystem::DirectoryEntry> entries;
    int error = m_files.List(folder.c_str(), entries);
    if (error == ENOENT) {
        // Gone already; a backup may be left from a deletion that was cut short.
        error = RemoveTree(backup);
        if (error != 0 && error != ENOENT)
            Warn("cannot remove save backup " + Quoted(backup) + ": " + std::strerror(error));
        return none;
    }
    if (error != 0)
        return Failed(error, "Cannot read save folder", folder);
    // Containers hold files only; a folder of folders is a path prefix full of other containers.
    for (const SaveFileSystem::DirectoryEntry& entry : entries) {
        if (entry.m_isDirectory)
            return SaveError(SaveError::kNoContainer, "Not a save container: " + Quoted(folder));
    }

    const UtfString trash = Join(base, kTrashName);
    error = RemoveTree(trash);
    if (error != 0 && error != ENOENT)
        Warn("cannot remove " + Quoted(trash) + ": " + std::strerror(error));
    if ((error = m_files.Rename(folder.c_str(), trash.c_str())))
        return Failed(error, "Cannot delete save container", folder);
    if ((error = m_files.SyncDirectory(base.c_str())))
        return Failed(error, "Cannot sync save folder", base);
    for (const UtfString& path : {trash, backup}) {
        error = RemoveTree(path);
        if (error != 0 && error != ENOENT)
            Warn("cannot remove " + Quoted(path) + ": " + std::strerror(error));
    }
    return none;
}

} // namespace Vant
