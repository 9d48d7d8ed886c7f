#pragma once

namespace Marrowlance {

// One grid of fog cells; its cells come with the fog-of-war system.
struct FogOfWarGrid {};

} // namespace Marrowlance
