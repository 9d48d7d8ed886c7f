// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/terrain/TerrainGridSystem.h"

namespace Vant {

TerrainGridSystem::TerrainGridSystem(const Vant::Math::Aabb&) {}
TerrainGridSystem::~TerrainGridSystem() = default;

} // namespace Vant
