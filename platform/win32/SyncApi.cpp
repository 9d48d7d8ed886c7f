#include "platform/win32/SyncApi.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/ErrorApi.h"
#include "platform/win32/WideText.h"

namespace {

// Handles carry the descriptor, so that nothing is allocated for a handle that the program keeps
// to its end.
HANDLE MutexHandleOfDescriptor(int fd) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd) + 1); }

int DescriptorOfMutexHandle(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle) - 1); }

} // namespace

namespace Win32Layer {

std::string GetMutexLockPath(LPCWSTR name) {
    std::string file = ToUtf8(name);
    for (char& c : file) {
        if (c == '/')
            c = '_';
    }
    // A runtime folder that is not there or not ours to write (one inherited from another user's
    // session) would make every start look like a second copy.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime && runtime[0] == '/' && stat(runtime, &status) == 0 && S_ISDIR(status.st_mode) &&
        access(runtime, W_OK | X_OK) == 0)
        return std::string(runtime) + "/" + file + ".lock";
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = temporary && temporary[0] == '/' ? temporary : "/tmp";
    return folder + "/" + file + "-" + std::to_string(static_cast<unsigned long>(getuid())) + ".lock";
}

} // namespace Win32Layer

HANDLE CreateMutexW(SECURITY_ATTRIBUTES*, BOOL initialOwner, LPCWSTR name) {
    if (!name || !*name || !initialOwner) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::string path = Win32Layer::GetMutexLockPath(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held) {
            close(fd);
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        SetLastError(ERROR_ALREADY_EXISTS);
        return MutexHandleOfDescriptor(fd);
    }
    SetLastError(ERROR_SUCCESS);
    return MutexHandleOfDescriptor(fd);
}

BOOL ReleaseMutex(HANDLE mutex) {
    if (!mutex || flock(DescriptorOfMutexHandle(mutex), LOCK_UN) != 0) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    if (!object || close(DescriptorOfMutexHandle(object)) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
