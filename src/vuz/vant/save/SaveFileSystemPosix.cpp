#include "vuz/vant/save/SaveFileSystemPosix.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vant {

namespace {

int LastError() { return errno != 0 ? errno : EIO; }

} // namespace

SaveFileSystemPosix& SaveFileSystemPosix::GetInstance() {
    static SaveFileSystemPosix instance;
    return instance;
}

int SaveFileSystemPosix::Stat(const char* path, FileInfo& info) {
    struct stat st;
    if (::stat(path, &st) != 0)
        return LastError();
    info.m_isDirectory = S_ISDIR(st.st_mode);
    info.m_size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int SaveFileSystemPosix::List(const char* path, Vector<DirectoryEntry>& entries) {
    entries.clear();
    DIR* folder = ::opendir(path);
    if (!folder)
        return LastError();
    const int fd = ::dirfd(folder);
    int result = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            result = errno;
            break;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        DirectoryEntry item;
        item.m_name = name;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            item.m_isDirectory = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        } else {
            item.m_isDirectory = entry->d_type == DT_DIR;
        }
        entries.push_back(std::move(item));
    }
    ::closedir(folder);
    return result;
}

int SaveFileSystemPosix::OpenRead(const char* path, int& file) {
    file = ::open(path, O_RDONLY | O_CLOEXEC);
    return file < 0 ? LastError() : 0;
}

int SaveFileSystemPosix::Read(int file, void* buffer, std::size_t size, std::size_t& read) {
    for (;;) {
        const ssize_t got = ::read(file, buffer, size);
        if (got >= 0) {
            read = static_cast<std::size_t>(got);
            return 0;
        }
        if (errno != EINTR) {
            read = 0;
            return LastError();
        }
    }
}

int SaveFileSystemPosix::Create(const char* path, int& file) {
    file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return file < 0 ? LastError() : 0;
}

int SaveFileSystemPosix::Write(int file, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(file, bytes, size);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (wrote == 0)
            return EIO;
        bytes += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

int SaveFileSystemPosix::Sync(int file) { return ::fsync(file) != 0 ? LastError() : 0; }

int SaveFileSystemPosix::Close(int file) {
    // The descriptor is gone after close even when it fails; never retry it.
    return ::close(file) != 0 && errno != EINTR ? LastError() : 0;
}

int SaveFileSystemPosix::SyncDirectory(const char* path) {
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return LastError();
    int result = ::fsync(folder) != 0 ? LastError() : 0;
    ::close(folder);
    return result;
}

int SaveFileSystemPosix::Rename(const char* from, const char* to) { return ::rename(from, to) != 0 ? LastError() : 0; }

int SaveFileSystemPosix::Unlink(const char* path) { return ::unlink(path) != 0 ? LastError() : 0; }

int SaveFileSystemPosix::MakeDirectory(const char* path) { return ::mkdir(path, 0755) != 0 ? LastError() : 0; }

int SaveFileSystemPosix::RemoveDirectory(const char* path) { return ::rmdir(path) != 0 ? LastError() : 0; }

} // namespace Vant
