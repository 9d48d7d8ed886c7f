#include "marrowlance/entity/terrain/TerrainAffectedComponent.h"

namespace Marrowlance {

TerrainAffectedComponent::TerrainAffectedComponent() = default;
TerrainAffectedComponent::TerrainAffectedComponent(const TerrainAffectedComponent& other) = default;
TerrainAffectedComponent::TerrainAffectedComponent(TerrainAffectedComponent&& other) = default;
TerrainAffectedComponent& TerrainAffectedComponent::operator=(const TerrainAffectedComponent& other) = default;
TerrainAffectedComponent::~TerrainAffectedComponent() = default;

} // namespace Marrowlance
