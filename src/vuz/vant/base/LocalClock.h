#pragma once

namespace Vant {

// Reads the local clock time: hour 0-23, minute and second.
void GetLocalClockTime(int& hours, int& minutes, int& seconds);

// Replaces the clock that GetLocalClockTime reads (tests pin the time); null restores the
// system clock.
using LocalClockSource = void (*)(int& hours, int& minutes, int& seconds);
void SetLocalClockSource(LocalClockSource source);

} // namespace Vant
