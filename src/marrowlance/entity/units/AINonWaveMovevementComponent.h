#pragma once

namespace Marrowlance {

// Marks a unit that moves on its own rather than with a wave. No data.
struct AINonWaveMovevementComponent {};

} // namespace Marrowlance
