#pragma once

#include <cstdint>

#include "vuz/vant/compat/FlatMap.h"

namespace Marrowlance {

// Seconds of display left for each global objective's row, by objective id; a negative value has
// had its time and is not shown again. One per world.
struct HudQuestDataComponent {
    Vant::FlatMap<std::uint32_t, float> global_quest_display;
};

} // namespace Marrowlance
