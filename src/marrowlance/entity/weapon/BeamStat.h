#pragma once

namespace Marrowlance {

// The beam part of a weapon's stats.
struct BeamStat {
    float beam_range = 0.0f;
    float beam_width = 0.0f;
};

} // namespace Marrowlance
