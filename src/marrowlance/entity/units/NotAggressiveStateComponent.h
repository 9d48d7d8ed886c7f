#pragma once

namespace Marrowlance {

// A creature in its not-aggressive state; the marker is all it says.
struct NotAggressiveStateComponent {};

} // namespace Marrowlance
