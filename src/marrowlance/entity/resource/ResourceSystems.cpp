// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/resource/EnergyLineSystem.h"
#include "marrowlance/entity/resource/ResourceSystem.h"

namespace Marrowlance {

EnergyLineSystem::EnergyLineSystem() = default;
EnergyLineSystem::~EnergyLineSystem() = default;
ResourceSystem::ResourceSystem(ResearchSystem*, Vant::TerrainGridSystem*, CraftingSystem*, BuildingSystem*) {}
ResourceSystem::~ResourceSystem() = default;

} // namespace Marrowlance
