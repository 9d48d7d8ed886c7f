#include "platform/win32/LibraryApi.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

#include "platform/win32/ErrorApi.h"
#include "platform/win32/WideText.h"

namespace {

// The folder of the running program, with its trailing "/"; empty when it cannot be read.
std::string LibraryProgramFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

HMODULE OpenLibraryNow(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        std::fprintf(stderr, "%s\n", reason ? reason : path);
        SetLastError(ERROR_MOD_NOT_FOUND);
    }
    return static_cast<HMODULE>(handle);
}

} // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (std::strchr(fileName, '/'))
        return OpenLibraryNow(fileName);
    const std::string folder = LibraryProgramFolder();
    if (!folder.empty()) {
        const std::string beside = folder + fileName;
        if (access(beside.c_str(), F_OK) == 0)
            return OpenLibraryNow(beside.c_str());
    }
    return OpenLibraryNow(fileName);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
    const std::string narrow = Win32Layer::ToUtf8(fileName);
    return LoadLibraryA(narrow.c_str());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(module, name);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    FARPROC procedure = nullptr;
    static_assert(sizeof(procedure) == sizeof(symbol));
    std::memcpy(&procedure, &symbol, sizeof(procedure));
    return procedure;
}

BOOL FreeLibrary(HMODULE module) {
    if (!module || dlclose(module) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return static_cast<HMODULE>(dlopen(nullptr, RTLD_NOW));
}
