#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vant {

class ScreenshotSource;

namespace CrashDump {
struct ExceptionInfo;
}

// The engine's side of crash reports: installs the crash-dump handler with the dump folder
// "crash_info" in the user folder and, after a dump was written, adds the log copy, the stack trace
// and a screenshot, then starts the crash-reporter program or shows the trace in the developer box.
// Nothing is sent anywhere by the engine itself.
class CrashHandlerWin32 {
public:
    struct MemoryStatus {
        std::uint64_t availablePhysical = 0;
        std::uint64_t totalPhysical = 0;
    };

    // Creates the dump folder with its parents and installs the handler; false when the folder
    // cannot be created (the handler is installed anyway and will report the failed dump).
    static bool Install();
    static bool IsInstalled();
    // Uninstalls the handler; crashes afterwards end the process without a report.
    static void Remove();

    // The completion callback of the crash-dump handler. Always returns false: the crash stays
    // unhandled and ends the process.
    static bool OnMinidumpWritten(const char* dumpFolder, const char* minidumpId, void* context,
                                  const CrashDump::ExceptionInfo* exception, const void* assertion, bool succeeded);

    // Program to start after a crash, and the extra arguments after the fixed ones (null for none),
    // as command-line text: split into arguments now, where quotes keep blanks.
    static void SetReporter(const char* program, const char* arguments);
    static void SetReporterArguments(const char* arguments);
    // The same with the extra arguments given one by one: each reaches the program as one argument,
    // whatever blanks or quotes it holds. A program named without a folder is looked for in the
    // executable's folder. The crash handler sees the old settings or the new ones, whole.
    static void SetReporterArgv(const char* program, const std::vector<std::string>& arguments);
    // Empty when none are set.
    static std::string GetReporterArguments();
    // The program as it will be started (empty for none) and its extra arguments.
    static std::string GetReporterProgram();
    static std::vector<std::string> GetReporterArgv();
    // At most this many extra arguments are kept; the rest are dropped with an error.
    static constexpr std::size_t kMaxReporterArguments = 32;

    // The game window's pixels for the report; null for none.
    static void SetScreenshotSource(ScreenshotSource* source);
    // Writes the screenshot file; false, writing nothing, when the source has no image.
    static bool SaveScreenshot(ScreenshotSource& source, const char* path);

    // `program /directory="folder" /minidump="id" /modified="0|1"`, then a blank and the arguments.
    static std::string BuildReporterCommandLine(const char* program, const char* dumpFolder, const char* minidumpId,
                                                bool modified, const std::string* arguments);
    // Tokens at blanks and tabs; double quotes keep blanks and are dropped.
    static std::vector<std::string> SplitCommandLine(const std::string& commandLine);

    // Physical memory from the kernel; false when it cannot be read.
    static bool QueryMemoryStatus(MemoryStatus& status);
    // The crash guess for an exception, "" when there is none.
    static const char* CrashGuess(std::uint32_t exceptionCode, const void* address, const MemoryStatus* status);
};

// Other names of the same operations.
void SetCrashReporter(const char* program, const char* arguments);
void RemoveCrashHandler();

} // namespace Vant
