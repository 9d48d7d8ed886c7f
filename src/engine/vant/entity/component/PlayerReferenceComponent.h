#pragma once

#include <cstdint>

namespace Vant {

// Links an entity to a player: reference_type 0 the player's pawn, 1 the main camera, 3 another of
// the player's entities.
struct PlayerReferenceComponent {
    std::int32_t reference_type = 0;
    std::uint32_t player_id = 0;
};

} // namespace Vant
