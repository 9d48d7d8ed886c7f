#pragma once

#include <cstdint>

namespace Vant::CrashDump {

// What the handler knows of a crash, handed to the completion callback.
struct ExceptionInfo {
    int signal;
    int signalCode;              // si_code
    std::uint32_t exceptionCode; // Windows-style code (0xC0000005 access violation, 0xC0000025 fatal abort...)
    const void* address;         // the faulting address (si_addr)
    const void* context;         // the faulting thread's ucontext_t
};

// Called on the crashed thread after the dump was written (or failed to be: succeeded is then false).
// Runs inside the signal handler, on the alternate stack; the process ends when it returns.
// `assertion` is always null here: there is no invalid-parameter or pure-call report on this platform.
using CompletionCallback = bool (*)(const char* dumpFolder, const char* dumpId, void* callbackContext,
                                    const ExceptionInfo* exception, const void* assertion, bool succeeded);

// Catches the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT), writes "<dumpFolder>/<id>.dmp"
// (format in DumpFormat.h) and calls the callback; then the signal is raised again with the default
// action, which ends the process. One handler at a time; destroying it restores the previous actions.
class ExceptionHandler {
public:
    ExceptionHandler(const char* dumpFolder, CompletionCallback callback, void* callbackContext);
    ~ExceptionHandler();
    ExceptionHandler(const ExceptionHandler&) = delete;
    ExceptionHandler& operator=(const ExceptionHandler&) = delete;

    const char* GetDumpFolder() const;

    // Gives the calling thread its own alternate signal stack, so that a crash report can run even
    // when the thread's stack overflowed. The installing thread gets one; other threads call this.
    static void InstallAlternateStack();

    // Source of the exception code of a SIGABRT raised by the fatal abort (0 when none was recorded).
    // Must be async-signal-safe.
    using AbortCodeSource = std::uint32_t (*)();
    static void SetAbortCodeSource(AbortCodeSource source);
};

// The Windows-style code the engine reports for a signal.
std::uint32_t ExceptionCodeForSignal(int signal, int signalCode, std::uint32_t recordedAbortCode);

} // namespace Vant::CrashDump
