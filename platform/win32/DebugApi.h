#pragma once

#include <cstdint>

// The debugging calls of the Win32 API that the engine makes, over POSIX. A Windows build takes
// these names from the system headers instead.

// Records the code for the crash handler and raises SIGABRT. A noncontinuable exception (flags
// bit 0) never returns, even when a signal handler does.
void RaiseException(std::uint32_t code, std::uint32_t flags, std::uint32_t argumentCount,
                    const std::uintptr_t* arguments);

// True when a tracer (debugger) is attached to the process.
bool IsDebuggerPresent();

// Stops in the attached debugger; does nothing when no debugger is attached.
void DebugBreak();

// Passes a text to the attached debugger (its standard error); nothing when none is attached.
void OutputDebugStringA(const char* text);

namespace Win32Layer {

// The code of the last exception raised through RaiseException in this process, 0 when none.
// Read by the crash handler from its signal handler.
std::uint32_t GetLastRaisedExceptionCode();
std::uint32_t GetLastRaisedExceptionFlags();

} // namespace Win32Layer
