#include "platform/win32/DebugApi.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<std::uint32_t> g_lastCode{0};
std::atomic<std::uint32_t> g_lastFlags{0};

constexpr std::uint32_t kNoncontinuable = 1;

// Read with plain system calls: this runs on the fatal path and must not allocate.
bool ReadTracerAttached() {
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

std::atomic<std::int64_t> g_tracerCheckedAt{-1};
std::atomic<bool> g_tracerAttached{false};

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
    // Every log line asks, and reading the process status costs far more than the line: the
    // answer is reused for a tenth of a second.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    std::int64_t stamp = static_cast<std::int64_t>(now.tv_sec) * 10 + now.tv_nsec / 100000000;
    if (g_tracerCheckedAt.load(std::memory_order_acquire) != stamp) {
        g_tracerAttached.store(ReadTracerAttached(), std::memory_order_relaxed);
        g_tracerCheckedAt.store(stamp, std::memory_order_release);
    }
    return g_tracerAttached.load(std::memory_order_relaxed);
}

void DebugBreak() {
    if (ReadTracerAttached())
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
