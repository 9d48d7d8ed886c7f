#include "vuz/vant/vfs/VfsNativeArchive.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/vfs/VfsChangeSet.h"

namespace Vant {
namespace {

constexpr const char* kVfsNativeArchiveLocation = "vuz/vant/vfs/VfsNativeArchive";
constexpr std::uint32_t kWatchMask =
    IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR;

std::string Join(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

std::uint64_t ModificationTime(const struct stat& st) {
    return static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
}

void LogError(const char* what, const std::string& detail) {
    std::string text = std::string("Error: folder archive: ") + what + ": " + detail;
    Log(text.c_str(), kVfsNativeArchiveLocation);
}

// Opens a path below the folder; the kernel refuses any step (a "..", an absolute link) that
// would leave it. Without openat2, the resolved path is compared with the folder instead.
int OpenBeneath(int folderFd, const std::string& realFolder, const std::string& relative) {
    if (relative.empty() || relative[0] == '/')
        return -1;
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof(how));
    if (fd >= 0 || errno != ENOSYS)
        return static_cast<int>(fd);
    const std::string full = realFolder + "/" + relative;
    char resolved[PATH_MAX];
    if (!realpath(full.c_str(), resolved))
        return -1;
    const std::size_t n = realFolder.size();
    if (std::strncmp(resolved, realFolder.c_str(), n) != 0 || resolved[n] != '/')
        return -1;
    return open(resolved, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

} // namespace

VfsNativeArchive::VfsNativeArchive(UtfStringView folder, ReadCallback callback)
    : VfsArchive(folder), m_folder(folder.data(), folder.size()), m_callback(std::move(callback)) {}

VfsNativeArchive::~VfsNativeArchive() {
    if (m_inotify >= 0)
        close(m_inotify);
    if (m_folderFd >= 0)
        close(m_folderFd);
    if (m_cachedFd >= 0)
        close(m_cachedFd);
}

VfsResult VfsNativeArchive::Open() {
    if (m_opened)
        return m_folderFd >= 0 ? VfsResult() : VfsResult::FromByteCode(VfsResult::kNotFound);
    m_opened = true;
    char resolved[PATH_MAX];
    struct stat st;
    if (!realpath(m_folder.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) {
        LogError("not a folder", m_folder);
        return VfsResult::FromByteCode(VfsResult::kNotFound);
    }
    m_realFolder = resolved;
    m_folderFd = open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        LogError("cannot open the folder", m_folder);
        return VfsResult::FromByteCode(VfsResult::kIoError);
    }
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        LogError("cannot watch the folder for changes", m_folder);
    std::set<std::string> found;
    Scan(std::string(), found);
    RebuildIndex();
    return VfsResult();
}

void VfsNativeArchive::Watch(const std::string& relativeFolder) {
    if (m_inotify < 0)
        return;
    const std::string full = relativeFolder.empty() ? m_realFolder : m_realFolder + "/" + relativeFolder;
    const int wd = inotify_add_watch(m_inotify, full.c_str(), kWatchMask | IN_DONT_FOLLOW);
    if (wd >= 0)
        m_watches[wd] = relativeFolder;
}

void VfsNativeArchive::Scan(const std::string& relativeFolder, std::set<std::string>& found) {
    // Watch first: a file created while the folder is read is then seen by one or the other.
    Watch(relativeFolder);
    const int dirFd = relativeFolder.empty() ? dup(m_folderFd) : OpenBeneath(m_folderFd, m_realFolder, relativeFolder);
    if (dirFd < 0)
        return;
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return;
    }
    while (dirent* item = readdir(dir)) {
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
            continue;
        const std::string relative = Join(relativeFolder, item->d_name);
        struct stat st;
        if (fstatat(dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            Scan(relative, found);
            continue;
        }
        VfsFileInfo info;
        if (S_ISREG(st.st_mode))
            info = VfsFileInfo{static_cast<std::uint64_t>(st.st_size), ModificationTime(st)};
        else if (!S_ISLNK(st.st_mode) || !StatFile(relative, info))
            continue;
        found.insert(relative);
        m_files[relative] = info;
    }
    closedir(dir);
}

bool VfsNativeArchive::StatFile(const std::string& relative, VfsFileInfo& info) const {
    const int fd = OpenBeneath(m_folderFd, m_realFolder, relative);
    if (fd < 0)
        return false;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
        info = VfsFileInfo{static_cast<std::uint64_t>(st.st_size), ModificationTime(st)};
    close(fd);
    return ok;
}

void VfsNativeArchive::RebuildIndex() {
    m_index.Clear();
    for (const auto& [path, info] : m_files)
        m_index.Add(UtfStringView(path.data(), path.size()), info);
}

void VfsNativeArchive::DrainEvents() {
    if (m_inotify < 0)
        return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t size = read(m_inotify, buffer, sizeof(buffer));
        if (size <= 0)
            break;
        for (ssize_t pos = 0; pos < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
            pos += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                m_rescan = true;
                continue;
            }
            auto watch = m_watches.find(event->wd);
            if (watch == m_watches.end())
                continue;
            if (event->mask & IN_IGNORED) {
                m_watches.erase(watch);
                continue;
            }
            if (event->len == 0 || event->name[0] == '\0')
                continue;
            const std::string relative = Join(watch->second, event->name);
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    std::set<std::string> found;
                    std::map<std::string, VfsFileInfo> before;
                    before.swap(m_files);
                    Scan(relative, found);
                    m_files.swap(before);
                    m_dirty.insert(found.begin(), found.end());
                }
                if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    const std::string prefix = relative + "/";
                    for (auto it = m_files.lower_bound(prefix);
                         it != m_files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
                        m_dirty.insert(it->first);
                }
                continue;
            }
            m_dirty.insert(relative);
        }
    }
}

void VfsNativeArchive::Update(VfsChangeSet& changes) {
    if (m_folderFd < 0)
        return;
    DrainEvents();
    if (m_rescan) {
        m_rescan = false;
        std::set<std::string> found;
        std::map<std::string, VfsFileInfo> before;
        before.swap(m_files);
        Scan(std::string(), found);
        m_files.swap(before);
        m_dirty.insert(found.begin(), found.end());
        for (const auto& file : m_files)
            m_dirty.insert(file.first);
    }
    if (m_dirty.empty())
        return;
    bool changed = false;
    for (const std::string& relative : m_dirty) {
        const UtfStringView path(relative.data(), relative.size());
        VfsFileInfo info;
        auto known = m_files.find(relative);
        if (StatFile(relative, info)) {
            if (known == m_files.end()) {
                m_files.emplace(relative, info);
                changes.m_added.emplace_back(path);
                changed = true;
            } else if (known->second != info) {
                known->second = info;
                changes.m_changed.emplace_back(path);
                changed = true;
            }
        } else if (known != m_files.end()) {
            m_files.erase(known);
            changes.m_removed.emplace_back(path);
            changed = true;
        }
        if (relative == m_cachedPath && m_cachedFd >= 0) {
            close(m_cachedFd);
            m_cachedFd = -1;
            m_cachedPath.clear();
        }
    }
    m_dirty.clear();
    if (changed)
        RebuildIndex();
}

VfsResult VfsNativeArchive::ReadFile(UtfStringView path, MemoryStream& stream) {
    stream.Reset();
    const std::string relative(path.data(), path.size());
    VfsReadResult read;
    const int fd = m_folderFd >= 0 ? OpenBeneath(m_folderFd, m_realFolder, relative) : -1;
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            close(fd);
        read.SetResult(VfsResult::FromByteCode(VfsResult::kNotFound));
    } else {
        stream.Resize(st.st_size);
        std::uint64_t done = 0;
        const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
        bool failed = false;
        while (done < size) {
            const ssize_t got = ::read(fd, stream.GetData() + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            done += static_cast<std::uint64_t>(got);
        }
        close(fd);
        if (failed) {
            LogError("read failed", relative);
            stream.Reset();
            read.SetResult(VfsResult::FromByteCode(VfsResult::kIoError));
        } else {
            // A file that shrank since it was listed gives what it holds now.
            stream.Resize(static_cast<std::int64_t>(done));
            read.SetResult(VfsResult::FromByteCode(VfsResult::kOk));
            read.SetBytesRead(static_cast<std::uint32_t>(std::min<std::uint64_t>(done, UINT32_MAX)));
        }
    }
    stream.Seek(0, 0);
    if (m_callback)
        m_callback(path, read);
    return read.GetResult();
}

void VfsNativeArchive::ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                              std::uint64_t offset) {
    result.SetBytesRead(0);
    const std::string relative(path.data(), path.size());
    if (m_cachedFd < 0 || m_cachedPath != relative) {
        if (m_cachedFd >= 0)
            close(m_cachedFd);
        m_cachedFd = m_folderFd >= 0 ? OpenBeneath(m_folderFd, m_realFolder, relative) : -1;
        m_cachedPath = m_cachedFd >= 0 ? relative : std::string();
    }
    struct stat st;
    if (m_cachedFd < 0 || fstat(m_cachedFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.SetResult(VfsResult::FromByteCode(VfsResult::kNotFound));
    } else {
        std::uint32_t done = 0;
        bool failed = false;
        while (done < count) {
            const ssize_t got = pread(m_cachedFd, static_cast<std::uint8_t*>(destination) + done, count - done,
                                      static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                failed = got < 0;
                break;
            }
            done += static_cast<std::uint32_t>(got);
        }
        result.SetResult(VfsResult::FromByteCode(failed ? VfsResult::kIoError : VfsResult::kOk));
        result.SetBytesRead(done);
    }
    if (m_callback)
        m_callback(path, result);
}

} // namespace Vant
