#pragma once

namespace Marrowlance {

// A neutral creature, removed once it has stayed out of sight for its allowance.
struct NeutralUnitComponent {
    // Seconds left out of sight.
    float current_life_time_out_of_screen = 10.0f;
    // Seconds the countdown is restored to while the unit is seen.
    float life_time_out_of_screen = 10.0f;
};

} // namespace Marrowlance
