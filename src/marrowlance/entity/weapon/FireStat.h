#pragma once

namespace Marrowlance {

// The rate and pattern of fire of a weapon's stats.
struct FireStat {
    float fire_rate = 1.0f;
    float fire_columns = 1.0f;
    float fire_rows = 1.0f;
};

} // namespace Marrowlance
