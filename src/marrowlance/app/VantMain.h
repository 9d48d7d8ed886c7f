#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

// The library's entry, called by name by the launcher, once, with its start-up arguments: the
// launcher's module, the previous instance (always null, not used), the command line without the
// program's name, and the window show command (not used). The whole game runs inside the call, on
// the caller's thread. Returns 1 after a normal end, 0 when the application failed to start.
extern "C" __attribute__((visibility("default"))) std::int32_t
VantMain(void* instance, void* previousInstance, const char* commandLine, std::int32_t showCommand);

// Starts the library's runtime for a caller that uses other exports than the entry; true when it
// runs. Here the runtime starts when the library is loaded, so it always does.
extern "C" __attribute__((visibility("default"))) bool InitializeCRT();

namespace Vant {
class ResourceManager;
class World;
struct PluginHostContext;
} // namespace Vant

// For a host that loads the library as a plug-in: installs, in this order, the host's global
// allocator (only when none is installed yet), its allocator core, its singleton factory and its
// application as the one engine code reads. True when the runtime runs; false, with nothing
// installed, for a null context. The loader ran the library's static initialisers already, on
// their own allocators and factory: what they made stays where it was made.
extern "C" __attribute__((visibility("default"))) bool VantInitializePlugin(void* instance,
                                                                            Vant::PluginHostContext* context);

// For a host that borrows the game's component types: registers them in the world (a null world is
// ignored) and returns it.
extern "C" __attribute__((visibility("default"))) Vant::World* VantRegisterComponents(Vant::World* world);
// For a host that borrows the game's resource kinds: adds the game's plugins to the manager (a null
// manager is ignored).
extern "C" __attribute__((visibility("default"))) void VantRegisterResourcePlugins(Vant::ResourceManager* manager);

// Presence in the process asks hybrid-graphics drivers for the discrete GPU; the launcher has them too.
extern "C" {
__attribute__((visibility("default"))) extern std::uint32_t NvOptimusEnablement;
__attribute__((visibility("default"))) extern std::uint32_t AmdPowerXpressRequestHighPerformance;
}

namespace Marrowlance {

// Whether the command line names a harness state (`headless_harness`): the library then runs the
// framework's harness instead of the game.
bool NamesHarnessState(const Vant::Vector<Vant::UtfString>& arguments);

} // namespace Marrowlance
