#include "platform/crashdump/ExceptionHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/crashdump/DumpWriter.h"

namespace Vant::CrashDump {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// The report runs a stack walk, logging and file copies on this stack: keep it generous.
constexpr std::size_t kAlternateStackSize = 1024 * 1024;

struct HandlerState {
    char dumpFolder[4096];
    CompletionCallback callback;
    void* callbackContext;
    struct sigaction previous[kSignalCount];
};

HandlerState* g_state = nullptr;
std::atomic<ExceptionHandler::AbortCodeSource> g_abortCodeSource{nullptr};
std::atomic<long> g_crashingThread{0};

void RestoreDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Back to the default action and raised again for this thread: a fault re-executes the faulting
// instruction when the handler returns, a raised signal stays pending until then; either way the
// process ends by the signal.
void EndBySignal(int signal) {
    RestoreDefault(signal);
    syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), signal);
}

void OnSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const long self = syscall(SYS_gettid);
    long owner = 0;
    if (!g_crashingThread.compare_exchange_strong(owner, self)) {
        if (owner != self) {
            // Another thread is writing its report and will end the process; give it time.
            for (int i = 0; i < 600; ++i) {
                const timespec pauseTime{0, 100 * 1000 * 1000};
                nanosleep(&pauseTime, nullptr);
            }
        }
        // A crash inside our own report, or a report that never finished: end without one.
        EndBySignal(signal);
        errno = savedErrno;
        return;
    }

    HandlerState* state = g_state;
    if (state) {
        const auto source = g_abortCodeSource.load();
        const std::uint32_t recorded = (signal == SIGABRT && source) ? source() : 0;
        const ExceptionInfo exception{signal, info ? info->si_code : 0,
                                      ExceptionCodeForSignal(signal, info ? info->si_code : 0, recorded),
                                      info ? info->si_addr : nullptr, context};
        char id[37];
        DumpWriter::MakeId(id);
        char path[sizeof(state->dumpFolder) + 48];
        std::size_t length = std::strlen(state->dumpFolder);
        std::memcpy(path, state->dumpFolder, length);
        path[length++] = '/';
        std::memcpy(path + length, id, 36);
        std::memcpy(path + length + 36, ".dmp", 5);
        const bool written = DumpWriter::Write(path, exception);
        if (state->callback)
            state->callback(state->dumpFolder, id, state->callbackContext, &exception, nullptr, written);
    }
    EndBySignal(signal);
    errno = savedErrno;
}

} // namespace

std::uint32_t ExceptionCodeForSignal(int signal, int signalCode, std::uint32_t recordedAbortCode) {
    switch (signal) {
    case SIGSEGV:
    case SIGBUS:
        return 0xC0000005u; // access violation
    case SIGILL:
        return 0xC000001Du; // illegal instruction
    case SIGFPE:
        if (signalCode == FPE_INTDIV)
            return 0xC0000094u; // integer divide by zero
        if (signalCode == FPE_INTOVF)
            return 0xC0000095u; // integer overflow
        return 0xC0000090u;     // floating-point invalid operation
    case SIGABRT:
        return recordedAbortCode != 0 ? recordedAbortCode : 0x40000015u; // fatal application exit
    default:
        return 0;
    }
}

ExceptionHandler::ExceptionHandler(const char* dumpFolder, CompletionCallback callback, void* callbackContext) {
    auto* state = new HandlerState{};
    std::strncpy(state->dumpFolder, dumpFolder ? dumpFolder : ".", sizeof(state->dumpFolder) - 1);
    state->callback = callback;
    state->callbackContext = callbackContext;
    InstallAlternateStack();
    g_state = state;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action {};
        action.sa_sigaction = OnSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        // The other fatal signals wait while a report is being written.
        for (int other : kSignals)
            if (other != kSignals[i])
                sigaddset(&action.sa_mask, other);
        sigaction(kSignals[i], &action, &state->previous[i]);
    }
}

ExceptionHandler::~ExceptionHandler() {
    HandlerState* state = g_state;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &state->previous[i], nullptr);
    g_state = nullptr;
    delete state;
}

const char* ExceptionHandler::GetDumpFolder() const { return g_state ? g_state->dumpFolder : ""; }

namespace {

// Owns the alternate stack this code gave its thread; switched off and unmapped when the thread ends.
struct AlternateStack {
    void* memory = nullptr;
    std::size_t size = 0;
    ~AlternateStack() {
        if (!memory)
            return;
        stack_t disable{};
        disable.ss_flags = SS_DISABLE;
        sigaltstack(&disable, nullptr);
        munmap(memory, size);
    }
};

thread_local AlternateStack t_alternateStack;

} // namespace

void ExceptionHandler::InstallAlternateStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) &&
        current.ss_size >= kAlternateStackSize)
        return;
    if (t_alternateStack.memory)
        return;
    // One guard page below, so that an overflow of the report itself faults instead of corrupting.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* memory =
        mmap(nullptr, kAlternateStackSize + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    mprotect(memory, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(memory) + page;
    stack.ss_size = kAlternateStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, kAlternateStackSize + page);
        return;
    }
    t_alternateStack.memory = memory;
    t_alternateStack.size = kAlternateStackSize + page;
}

void ExceptionHandler::SetAbortCodeSource(AbortCodeSource source) { g_abortCodeSource.store(source); }

} // namespace Vant::CrashDump
