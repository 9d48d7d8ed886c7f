#pragma once

#include <cstdint>
#include <string>

namespace Marrowlance {

// The launcher's decisions about the machine and its arguments, kept apart from the calls that
// gather their inputs so that they can be checked alone.

// SSE4.1: bit 19 of ECX from CPUID leaf 1.
bool HasSse41(std::uint32_t cpuidLeaf1Ecx);
// ECX of CPUID leaf 1; false when the processor has no such leaf. Processors that are not x86 report
// the bit set: the requirement is about x86 code.
bool ReadCpuidLeaf1Ecx(std::uint32_t& ecx);

// The oldest Linux kernel the game runs on.
constexpr int kRequiredKernelMajor = 3;
constexpr int kRequiredKernelMinor = 17;
// Whether a kernel release text ("6.1.0-18-amd64") is at least major.minor: the two leading numbers
// compared in order, a missing minor number counting as 0. A text that starts with no number is not.
bool IsKernelAtLeast(const char* release, int major, int minor);
// The running kernel's release is at least the required one.
bool CheckOperatingSystem();

// Whether the ASUS lighting driver of that version text is out of date, against 2.3.11. The
// components between dots are read as the standard conversion reads integers (blanks, a sign, the
// digits up to the first other character; none counts as 0; too large stays the largest value) and
// compared in order: a larger one ends the check (not out of date), a smaller one makes the driver
// out of date. Missing components count as 0; equal to the reference is not out of date, nor is an
// empty text.
bool IsAsusDriverVersionOutdated(const wchar_t* version);

// The command line the library's entry receives: the arguments after the program's name joined by
// single blanks, each that is empty or holds a blank or a tab in double quotes, which the library's
// splitter removes again. An empty argument reaches the library as no argument, and a double quote
// that begins an argument, or one in an argument with blanks, does not arrive unchanged.
std::string JoinCommandLine(int argc, const char* const* argv);

// The process's exit status for the launcher's result: the entry's 1 (a normal end) is 0 and its 0
// (a failed start) is 1; every other result stays (the status keeps its low 8 bits, so -1 is 255).
int ToExitStatus(int launcherResult);

} // namespace Marrowlance
