#include "vuz/vant/reflection/SerializerHooks.h"

namespace Vant {
namespace {

// Constant-initialised: usable from static initialisers of any file.
SerializerHooks g_hooks;

} // namespace

SerializerHooks& GetSerializerHooks() { return g_hooks; }

} // namespace Vant
