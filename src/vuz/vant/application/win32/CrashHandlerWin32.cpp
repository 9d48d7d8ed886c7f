#include "vuz/vant/application/win32/CrashHandlerWin32.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <memory>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <ucontext.h>

#include "platform/crashdump/ExceptionHandler.h"
#include "platform/win32/DebugApi.h"
#include "vuz/vant/application/win32/BmpWriter.h"
#include "vuz/vant/application/win32/CopyLogToFile.h"
#include "vuz/vant/application/win32/ScreenshotSource.h"
#include "vuz/vant/base/DebugAllocator.h"
#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StackWalker.h"
#include "vuz/vant/base/UserFolder.h"
#include "vuz/vant/base/VfsCrcMonitor.h"

extern char** environ;

namespace Vant {

namespace {

constexpr std::uint32_t kAccessViolation = 0xC0000005u;
constexpr const char* kGuessLocation = "vuz/vant/application/win32/CrashHandlerWin32:78";
constexpr const char* kCrashLocation = "vuz/vant/application/win32/CrashHandlerWin32:81";
constexpr const char* kNotEnoughMemory = "Crash guess : Not enough memory. Game requires at least 8gb of main memory.";
constexpr std::size_t kMaxFrames = 1000;

struct CrashHandlerState {
    std::mutex mutex;
    std::unique_ptr<CrashDump::ExceptionHandler> handler;
    std::optional<std::string> reporter;
    std::optional<std::string> reporterArguments;
    ScreenshotSource* screenshotSource = nullptr;
};

// Null means none.
std::optional<std::string> OptionalText(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

CrashHandlerState& State() {
    // Never destroyed: a crash during exit still finds it.
    static CrashHandlerState* state = new CrashHandlerState();
    return *state;
}

std::uint64_t ProgramCounter(const void* context) {
    if (!context)
        return 0;
    const auto* ucontext = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(ucontext->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return ucontext->uc_mcontext.pc;
#else
    return 0;
#endif
}

// The trace of the crashed thread from the faulting instruction outward. The walk runs inside the
// signal handler, so the frames of the report itself come first and are cut off at the frame of the
// interrupted code.
DebugString BuildStackTrace(const CrashDump::ExceptionInfo* exception) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, static_cast<int>(kMaxFrames));
    int first = 0;
    const std::uint64_t pc = exception ? ProgramCounter(exception->context) : 0;
    if (pc != 0) {
        for (int i = 0; i < count; ++i) {
            if (reinterpret_cast<std::uint64_t>(frames[i]) == pc) {
                first = i;
                break;
            }
        }
    }
    // The interrupted instruction is exact; the frames above it hold return addresses, which are
    // looked up one byte back so that a call at the end of a function names that function.
    for (int i = first + 1; i < count; ++i)
        frames[i] = static_cast<char*>(frames[i]) - 1;
    StackWalker walker;
    walker.ShowCallstack(frames + first, static_cast<std::size_t>(count - first));
    return walker.GetText();
}

bool StartReporter(const std::string& program, const std::string& commandLine) {
    std::vector<std::string> tokens = CrashHandlerWin32::SplitCommandLine(commandLine);
    std::vector<char*> argv;
    for (auto& token : tokens)
        argv.push_back(token.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    // Its own session: the reporter outlives the crashed process and its terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int result = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return result == 0;
}

DebugString JoinPath(const char* folder, const char* id, const char* extension) {
    char path[4096];
    std::snprintf(path, sizeof(path), extension, folder, id);
    return DebugString(path);
}

bool IsArchiveModified() { return GetSingletonRegistry()->GetOrCreate<VfsCrcMonitor>()->m_modified != 0; }

} // namespace

bool CrashHandlerWin32::Install() {
    DebugString folder(GetUserFolder());
    PathUtils::ToNativeSeparators(folder);
    PathUtils::Combine(folder, "crash_info");
    const bool created = PathUtils::CreateDirectories(folder.c_str()) == 0;
    // Resolved now: the first backtrace loads the unwinder, which must not happen in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);
    CrashDump::ExceptionHandler::SetAbortCodeSource(&Win32Layer::GetLastRaisedExceptionCode);
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.handler.reset();
    state.handler = std::make_unique<CrashDump::ExceptionHandler>(folder.c_str(), &OnMinidumpWritten, nullptr);
    return created;
}

bool CrashHandlerWin32::IsInstalled() {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.handler != nullptr;
}

void CrashHandlerWin32::Remove() {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.handler.reset();
}

bool CrashHandlerWin32::OnMinidumpWritten(const char* dumpFolder, const char* minidumpId, void* /*context*/,
                                          const CrashDump::ExceptionInfo* exception, const void* assertion,
                                          bool /*succeeded*/) {
    if (assertion)
        return false;
    auto& state = State();
    const DebugString logPath = JoinPath(dumpFolder, minidumpId, "%s/%s.log");
    const DebugString tracePath = JoinPath(dumpFolder, minidumpId, "%s/%s.trace");
    const DebugString screenshotPath = JoinPath(dumpFolder, minidumpId, "%s/%s.bmp");

    if (state.screenshotSource)
        SaveScreenshot(*state.screenshotSource, screenshotPath.c_str());

    const DebugString trace = BuildStackTrace(exception);

    const char* guess = "";
    if (exception && exception->exceptionCode == kAccessViolation && exception->address == nullptr) {
        MemoryStatus memory;
        if (QueryMemoryStatus(memory))
            guess = CrashGuess(exception->exceptionCode, exception->address, &memory);
    }

    if (IsLoggingEnabled()) {
        if (*guess)
            Log(guess, kGuessLocation);
        DebugString text("\n\n CRASH: \n");
        text += trace;
        Log(text.c_str(), kCrashLocation);
    }

    CopyLogToFile(logPath.c_str());

    NativeFilePosix traceFile;
    if (traceFile.Open(tracePath.c_str(), 4) == 1) {
        traceFile.Write(trace.data(), static_cast<std::int64_t>(trace.size()));
        traceFile.Close();
    }

    if (GetShowCrashDialog()) {
        // Taken without waiting: the crash may have hit while the settings were being changed.
        std::optional<std::string> reporter, arguments;
        if (state.mutex.try_lock()) {
            reporter = state.reporter;
            arguments = state.reporterArguments;
            state.mutex.unlock();
        }
        if (reporter) {
            const std::string commandLine = BuildReporterCommandLine(
                reporter->c_str(), dumpFolder, minidumpId, IsArchiveModified(), arguments ? &*arguments : nullptr);
            // A reporter that cannot be started is skipped.
            StartReporter(*reporter, commandLine);
        } else {
            ShowDeveloperBox(0, guess, trace.c_str(), nullptr);
        }
    }
    return false;
}

void CrashHandlerWin32::SetReporter(const char* program, const char* arguments) {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.reporter = OptionalText(program);
    state.reporterArguments = OptionalText(arguments);
}

void CrashHandlerWin32::SetReporterArguments(const char* arguments) {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.reporterArguments = OptionalText(arguments);
}

std::string CrashHandlerWin32::GetReporterArguments() {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.reporterArguments.value_or(std::string());
}

void CrashHandlerWin32::SetScreenshotSource(ScreenshotSource* source) {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.screenshotSource = source;
}

bool CrashHandlerWin32::SaveScreenshot(ScreenshotSource& source, const char* path) {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!source.CaptureClientArea(width, height, pixels))
        return false;
    if (pixels.size() < BmpWriter::PixelBytes(width, height))
        return false;
    return BmpWriter::Write(path, width, height, pixels.data());
}

std::string CrashHandlerWin32::BuildReporterCommandLine(const char* program, const char* dumpFolder,
                                                        const char* minidumpId, bool modified,
                                                        const std::string* arguments) {
    std::string line = program ? program : "";
    line += " /directory=\"";
    line += dumpFolder ? dumpFolder : "";
    line += "\" /minidump=\"";
    line += minidumpId ? minidumpId : "";
    line += "\" /modified=\"";
    line += modified ? '1' : '0';
    line += '"';
    if (arguments) {
        line += ' ';
        line += *arguments;
    }
    return line;
}

std::vector<std::string> CrashHandlerWin32::SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> tokens;
    std::string token;
    bool inToken = false, quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inToken)
                tokens.push_back(token);
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    if (inToken)
        tokens.push_back(token);
    return tokens;
}

bool CrashHandlerWin32::QueryMemoryStatus(MemoryStatus& status) {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return false;
    bool total = false, available = false;
    char line[256];
    while (std::fgets(line, sizeof(line), file)) {
        std::uint64_t kib = 0;
        if (std::sscanf(line, "MemTotal: %" SCNu64, &kib) == 1) {
            status.totalPhysical = kib * 1024;
            total = true;
        } else if (std::sscanf(line, "MemAvailable: %" SCNu64, &kib) == 1) {
            status.availablePhysical = kib * 1024;
            available = true;
        }
    }
    std::fclose(file);
    return total && available;
}

const char* CrashHandlerWin32::CrashGuess(std::uint32_t exceptionCode, const void* address,
                                          const MemoryStatus* status) {
    if (exceptionCode != kAccessViolation || address != nullptr || !status)
        return "";
    if (status->availablePhysical < 0x20000000ull || status->totalPhysical < 0x80000000ull)
        return kNotEnoughMemory;
    return "";
}

void SetCrashReporter(const char* program, const char* arguments) {
    CrashHandlerWin32::SetReporter(program, arguments);
}

void RemoveCrashHandler() { CrashHandlerWin32::Remove(); }

} // namespace Vant
