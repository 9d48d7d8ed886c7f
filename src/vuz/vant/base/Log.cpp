#include "vuz/vant/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/win32/DebugApi.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/LocalClock.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/UserFolder.h"

namespace Vant {
namespace {

constexpr const char* kLogFileName = "vant_logs.txt";

const std::atomic<bool> g_loggingEnabled{true};
std::atomic_flag g_fileWriteGuard = ATOMIC_FLAG_INIT;

using EngineText = std::basic_string<char, std::char_traits<char>, StlAllocatorProxy<char>>;

// Formats and emits one line. Short lines are formatted on the stack; longer ones in an engine
// string sized by a measuring pass, so a line has no length limit.
void EmitLine(bool flush, const char* format, ...) __attribute__((format(printf, 2, 3)));
void EmitLine(bool flush, const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    if (length < 0)
        return;
    if (static_cast<std::size_t>(length) < sizeof(small)) {
        WriteDebugOutput(small);
        WriteLogFile(UtfStringView(small, static_cast<std::size_t>(length)), flush);
    } else {
        EngineText line(static_cast<std::size_t>(length), '\0');
        va_start(args, format);
        std::vsnprintf(line.data(), line.size() + 1, format, args);
        va_end(args);
        WriteDebugOutput(line.c_str());
        WriteLogFile(UtfStringView(line.data(), line.size()), flush);
    }
    // A flushed line is one the process may die right after (the fatal abort): it must not
    // stay in the standard output buffer either.
    if (flush)
        std::fflush(stdout);
}

// The user folder with native separators, joined with exactly one separator to the file name.
EngineText LogFilePath() {
    EngineText path(GetUserFolder());
    PathUtils::ToNativeSeparators(path);
    PathUtils::Combine(path, kLogFileName);
    return path;
}

} // namespace

void Log(const char* text, const char* location, bool flush) {
    int hours = 0, minutes = 0, seconds = 0;
    GetLocalClockTime(hours, minutes, seconds);
    EmitLine(flush, "%02d:%02d:%02d: %s - %s\n", hours, minutes, seconds, location ? location : "", text ? text : "");
}

void Log(const char* text, bool flush) {
    int hours = 0, minutes = 0, seconds = 0;
    GetLocalClockTime(hours, minutes, seconds);
    EmitLine(flush, "%02d:%02d:%02d: %s\n", hours, minutes, seconds, text ? text : "");
}

void WriteDebugOutput(const char* text) {
    if (!text)
        return;
    if (IsDebuggerPresent())
        OutputDebugStringA(text);
    std::printf("%s", text);
}

void WriteLogFile(UtfStringView text, bool flush) {
    if (!g_loggingEnabled.load(std::memory_order_relaxed))
        return;
    // A line that arrives while another is being written (another thread, or a line logged from
    // inside this writer) skips the file; it has already reached standard output.
    if (g_fileWriteGuard.test_and_set(std::memory_order_acquire))
        return;
    NativeFilePosix& file = GetLogFile();
    if (!file.IsOpen()) {
        EngineText path = LogFilePath();
        if (file.Open(path.c_str(), 4) != 1)
            WriteDebugOutput("Cannot create log file");
    }
    if (text.data() && text.size())
        file.Write(text.data(), static_cast<std::int64_t>(text.size()));
    if (flush)
        file.Flush();
    g_fileWriteGuard.clear(std::memory_order_release);
}

bool IsLoggingEnabled() { return g_loggingEnabled.load(std::memory_order_relaxed); }

NativeFilePosix& GetLogFile() {
    // Never destroyed: lines logged by other objects' destructors at exit still find it. The
    // C runtime flushes the stream at a normal exit.
    alignas(NativeFilePosix) static unsigned char storage[sizeof(NativeFilePosix)];
    static NativeFilePosix* file = new (storage) NativeFilePosix();
    return *file;
}

} // namespace Vant
