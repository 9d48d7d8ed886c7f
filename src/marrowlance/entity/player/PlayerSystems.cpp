// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/player/MechSystem.h"
#include "marrowlance/entity/player/PlanetSystem.h"
#include "marrowlance/entity/player/PlayerCheatSystem.h"
#include "marrowlance/entity/player/PlayerSpawnSystem.h"

namespace Marrowlance {

MechSystem::MechSystem(GameplayState*, Vant::System*, std::uint64_t) {}
MechSystem::~MechSystem() = default;
PlanetSystem::~PlanetSystem() = default;
PlayerCheatSystem::~PlayerCheatSystem() = default;
PlayerSpawnSystem::PlayerSpawnSystem(std::uint64_t) {}
PlayerSpawnSystem::~PlayerSpawnSystem() = default;

} // namespace Marrowlance
