// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/loot/LootContainerSystem.h"
#include "marrowlance/entity/loot/LootSystem.h"
#include "marrowlance/entity/loot/UniqueShadowSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

LootContainerSystem::LootContainerSystem(std::uint64_t) {}
LootContainerSystem::~LootContainerSystem() = default;
LootSystem::LootSystem(std::uint64_t) {}
LootSystem::~LootSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::LootContainerSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::UniqueShadowSystem);
