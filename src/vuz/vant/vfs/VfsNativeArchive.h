#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "vuz/vant/vfs/VfsArchive.h"

namespace Vant {

// An archive over a native folder and everything below it, watched for changes (inotify). Files
// are listed in path order. A symbolic link counts only when it names a file inside the folder;
// linked folders are not entered, so no read ever leaves the folder.
class VfsNativeArchive : public VfsArchive {
public:
    // Called on the file system's thread after each read of this folder completes.
    using ReadCallback = std::function<void(UtfStringView path, const VfsReadResult& result)>;

    explicit VfsNativeArchive(UtfStringView folder, ReadCallback callback = ReadCallback());
    ~VfsNativeArchive() override;

    VfsResult Open() override;
    void Update(VfsChangeSet& changes) override;
    VfsResult ReadFile(UtfStringView path, MemoryStream& stream) override;
    void ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                std::uint64_t offset) override;

private:
    // The file's record, false when it is not a file this archive may serve.
    bool StatFile(const std::string& relative, VfsFileInfo& info) const;
    // The absolute path of a file that resolves inside the folder; empty otherwise.
    std::string ResolveInside(UtfStringView relative) const;
    void Scan(const std::string& relativeFolder, std::set<std::string>& found);
    void Watch(const std::string& relativeFolder);
    void DrainEvents();
    void RebuildIndex();

    std::string m_folder;
    std::string m_realFolder;
    ReadCallback m_callback;
    std::map<std::string, VfsFileInfo> m_files;
    std::set<std::string> m_dirty;
    std::map<int, std::string> m_watches;
    int m_inotify = -1;
    int m_folderFd = -1;
    // The file of the last read at an offset, kept open for the next one.
    int m_cachedFd = -1;
    std::string m_cachedPath;
    bool m_opened = false;
    bool m_rescan = false;
};

} // namespace Vant
