#pragma once

#include <cstdint>

namespace Vant {

// Kernel id of a thread; what the priority helper takes.
using NativeThreadId = std::int64_t;

NativeThreadId GetCurrentNativeThreadId();

// Names the calling thread for debuggers and profilers. The system keeps at most 15 bytes of it.
void SetThreadName(const char* name);

// 0 highest, 1 normal, 2 lowest; any other class changes nothing. Raising a priority needs a
// privilege that the process may not hold: the thread then keeps its priority.
void SetThreadPriorityClass(NativeThreadId thread, int priorityClass);

} // namespace Vant
