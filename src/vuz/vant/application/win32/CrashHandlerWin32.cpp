#include "vuz/vant/application/win32/CrashHandlerWin32.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <ucontext.h>
#include <unistd.h>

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

// The reporter settings as the crash handler reads them: built whole when configured, never
// changed afterwards, so that the handler only loads a pointer.
struct ReporterLaunch {
    std::string program; // empty: no reporter
    std::optional<std::string> argumentsText;
    std::vector<std::string> arguments;
};

struct CrashHandlerState {
    std::mutex mutex;
    std::unique_ptr<CrashDump::ExceptionHandler> handler;
    std::atomic<const ReporterLaunch*> reporter{nullptr};
    // Every block ever published: a crash handled during a change may still read an old one.
    std::vector<std::unique_ptr<ReporterLaunch>> launches;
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

// The folder of the running executable, with a trailing '/'; empty when it cannot be read.
std::string ExecutableFolder() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string folder(path, static_cast<std::size_t>(length));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// Publishes a new block; the old ones stay alive for a handler that may still read them.
void PublishLaunch(std::unique_ptr<ReporterLaunch> launch) {
    auto& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.reporter.store(launch.get(), std::memory_order_release);
    state.launches.push_back(std::move(launch));
}

std::unique_ptr<ReporterLaunch> CopyLaunch() {
    const ReporterLaunch* current = State().reporter.load(std::memory_order_acquire);
    return current ? std::make_unique<ReporterLaunch>(*current) : std::make_unique<ReporterLaunch>();
}

void SetLaunchArguments(ReporterLaunch& launch, const std::vector<std::string>& arguments) {
    launch.arguments = arguments;
    if (launch.arguments.size() > CrashHandlerWin32::kMaxReporterArguments) {
        Log("[ERROR] The crash reporter takes at most 32 extra arguments; the rest are dropped",
            "vuz/vant/application/win32/CrashHandlerWin32");
        launch.arguments.resize(CrashHandlerWin32::kMaxReporterArguments);
    }
}

std::unique_ptr<ReporterLaunch> MakeLaunch(const char* program, const std::vector<std::string>& arguments) {
    auto launch = std::make_unique<ReporterLaunch>();
    if (program && *program) {
        // Resolved once, now: after a crash the current folder may be anywhere.
        launch->program = std::strchr(program, '/') ? std::string(program) : ExecutableFolder() + program;
        SetLaunchArguments(*launch, arguments);
    }
    return launch;
}

// One line at the end of the report's log copy; the crash goes on without the reporter.
void AppendToCrashLog(const char* logPath, const char* program, int error) {
    char line[4400];
    const int length = std::snprintf(line, sizeof(line), "\nThe crash reporter could not be started: %s (%s)\n",
                                     program, std::strerror(error));
    if (length <= 0)
        return;
    const int file = ::open(logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file < 0)
        return;
    const std::size_t size = std::min(static_cast<std::size_t>(length), sizeof(line) - 1);
    [[maybe_unused]] const ssize_t written = ::write(file, line, size);
    ::close(file);
}

// The error number of posix_spawn, 0 when the reporter was started.
int StartReporter(const ReporterLaunch& launch, const char* dumpFolder, const char* minidumpId, bool modified) {
    char directory[4200], minidump[512], modifiedFlag[16];
    std::snprintf(directory, sizeof(directory), "/directory=%s", dumpFolder ? dumpFolder : "");
    std::snprintf(minidump, sizeof(minidump), "/minidump=%s", minidumpId ? minidumpId : "");
    std::snprintf(modifiedFlag, sizeof(modifiedFlag), "/modified=%c", modified ? '1' : '0');
    char* argv[5 + CrashHandlerWin32::kMaxReporterArguments] = {};
    std::size_t count = 0;
    argv[count++] = const_cast<char*>(launch.program.c_str());
    argv[count++] = directory;
    argv[count++] = minidump;
    argv[count++] = modifiedFlag;
    for (const std::string& argument : launch.arguments)
        argv[count++] = const_cast<char*>(argument.c_str());
    argv[count] = nullptr;
    posix_spawnattr_t attributes;
    const int init = posix_spawnattr_init(&attributes);
    if (init != 0)
        return init;
    // Its own session: the reporter outlives the crashed process and its terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int result = posix_spawn(&child, launch.program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return result;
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
        // One load: the settings are published whole, so a change under way cannot tear them.
        const ReporterLaunch* launch = state.reporter.load(std::memory_order_acquire);
        if (launch && !launch->program.empty()) {
            const int error = StartReporter(*launch, dumpFolder, minidumpId, IsArchiveModified());
            if (error != 0)
                AppendToCrashLog(logPath.c_str(), launch->program.c_str(), error);
        } else {
            ShowDeveloperBox(0, guess, trace.c_str(), nullptr);
        }
    }
    return false;
}

void CrashHandlerWin32::SetReporter(const char* program, const char* arguments) {
    std::unique_ptr<ReporterLaunch> launch =
        MakeLaunch(program, arguments ? SplitCommandLine(arguments) : std::vector<std::string>());
    launch->argumentsText = OptionalText(arguments);
    PublishLaunch(std::move(launch));
}

void CrashHandlerWin32::SetReporterArguments(const char* arguments) {
    std::unique_ptr<ReporterLaunch> launch = CopyLaunch();
    SetLaunchArguments(*launch, arguments ? SplitCommandLine(arguments) : std::vector<std::string>());
    launch->argumentsText = OptionalText(arguments);
    PublishLaunch(std::move(launch));
}

void CrashHandlerWin32::SetReporterArgv(const char* program, const std::vector<std::string>& arguments) {
    std::unique_ptr<ReporterLaunch> launch = MakeLaunch(program, arguments);
    if (!launch->arguments.empty()) {
        std::string text;
        for (const std::string& argument : launch->arguments)
            text += (text.empty() ? "" : " ") + argument;
        launch->argumentsText = text;
    }
    PublishLaunch(std::move(launch));
}

std::string CrashHandlerWin32::GetReporterArguments() {
    const ReporterLaunch* launch = State().reporter.load(std::memory_order_acquire);
    return launch ? launch->argumentsText.value_or(std::string()) : std::string();
}

std::string CrashHandlerWin32::GetReporterProgram() {
    const ReporterLaunch* launch = State().reporter.load(std::memory_order_acquire);
    return launch ? launch->program : std::string();
}

std::vector<std::string> CrashHandlerWin32::GetReporterArgv() {
    const ReporterLaunch* launch = State().reporter.load(std::memory_order_acquire);
    return launch ? launch->arguments : std::vector<std::string>();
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
