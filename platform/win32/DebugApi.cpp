#include "platform/win32/DebugApi.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<std::uint32_t> g_lastCode{0};
std::atomic<std::uint32_t> g_lastFlags{0};

constexpr std::uint32_t kNoncontinuable = 1;

} // namespace

void RaiseException(std::uint32_t code, std::uint32_t flags, std::uint32_t /*argumentCount*/,
                    const std::uintptr_t* /*arguments*/) {
    g_lastFlags.store(flags, std::memory_order_relaxed);
    g_lastCode.store(code, std::memory_order_release);
    std::raise(SIGABRT);
    if (flags & kNoncontinuable) {
        // A handler returned from an exception that may not continue: end the process the
        // default way so that nothing after the raise ever runs.
        std::signal(SIGABRT, SIG_DFL);
        std::raise(SIGABRT);
        std::_Exit(128 + SIGABRT);
    }
}

bool IsDebuggerPresent() {
    // Read with plain system calls: this runs on the fatal path and must not allocate.
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    ssize_t total = 0;
    while (total < static_cast<ssize_t>(sizeof(buffer) - 1)) {
        ssize_t got = ::read(fd, buffer + total, sizeof(buffer) - 1 - total);
        if (got <= 0)
            break;
        total += got;
    }
    ::close(fd);
    buffer[total] = '\0';
    const char* field = std::strstr(buffer, "TracerPid:");
    if (!field)
        return false;
    return std::strtol(field + std::strlen("TracerPid:"), nullptr, 10) != 0;
}

void DebugBreak() {
    if (IsDebuggerPresent())
        std::raise(SIGTRAP);
}

void OutputDebugStringA(const char* text) {
    if (text && IsDebuggerPresent())
        std::fputs(text, stderr);
}

namespace Win32Layer {

std::uint32_t GetLastRaisedExceptionCode() { return g_lastCode.load(std::memory_order_acquire); }

std::uint32_t GetLastRaisedExceptionFlags() { return g_lastFlags.load(std::memory_order_acquire); }

} // namespace Win32Layer
