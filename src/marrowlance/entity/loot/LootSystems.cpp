// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/loot/LootContainerSystem.h"
#include "marrowlance/entity/loot/LootSystem.h"

namespace Marrowlance {

LootContainerSystem::LootContainerSystem(std::uint64_t) {}
LootContainerSystem::~LootContainerSystem() = default;
LootSystem::LootSystem(std::uint64_t) {}
LootSystem::~LootSystem() = default;

} // namespace Marrowlance
