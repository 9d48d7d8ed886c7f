#include "marrowlance/entity/minimap/Minimap.h"

namespace Marrowlance {

Minimap::Minimap(std::int32_t player, GameplayState* gameplayState, Vant::World* world, MinimapType kind)
    : m_player(player), m_gameplayState(gameplayState), m_world(world), m_kind(kind) {}

Minimap::~Minimap() = default;

} // namespace Marrowlance
