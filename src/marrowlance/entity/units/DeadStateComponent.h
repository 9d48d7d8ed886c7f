#pragma once

namespace Marrowlance {

// A creature in its dead state; the marker is all it says.
struct DeadStateComponent {};

} // namespace Marrowlance
