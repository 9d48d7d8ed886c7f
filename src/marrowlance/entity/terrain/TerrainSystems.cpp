// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/terrain/TerrainAffectorSystem.h"

namespace Marrowlance {

TerrainAffectorSystem::TerrainAffectorSystem(Vant::TerrainGridSystem*, DamageSystem*) {}
TerrainAffectorSystem::~TerrainAffectorSystem() = default;

} // namespace Marrowlance
