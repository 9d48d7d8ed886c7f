#pragma once

#include <cstdint>

// The library's entry, called by name by the launcher, once, with its start-up arguments: the
// launcher's module, the previous instance (always null, not used), the command line without the
// program's name, and the window show command (not used). The whole game runs inside the call, on
// the caller's thread. Returns 1 after a normal end, 0 when the application failed to start.
extern "C" __attribute__((visibility("default"))) std::int32_t
VantMain(void* instance, void* previousInstance, const char* commandLine, std::int32_t showCommand);

// Presence in the process asks hybrid-graphics drivers for the discrete GPU; the launcher has them too.
extern "C" {
__attribute__((visibility("default"))) extern std::uint32_t NvOptimusEnablement;
__attribute__((visibility("default"))) extern std::uint32_t AmdPowerXpressRequestHighPerformance;
}
