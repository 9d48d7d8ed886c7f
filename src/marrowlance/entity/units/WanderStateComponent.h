#pragma once

namespace Marrowlance {

// A creature wandering; the marker is all it says.
struct WanderStateComponent {};

} // namespace Marrowlance
