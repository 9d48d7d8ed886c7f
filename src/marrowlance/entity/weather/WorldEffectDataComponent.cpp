#include "marrowlance/entity/weather/WorldEffectDataComponent.h"

namespace Marrowlance {

WorldEffectDataComponent::WorldEffectDataComponent() = default;
WorldEffectDataComponent::WorldEffectDataComponent(const WorldEffectDataComponent& other) = default;
WorldEffectDataComponent::WorldEffectDataComponent(WorldEffectDataComponent&& other) = default;
WorldEffectDataComponent& WorldEffectDataComponent::operator=(const WorldEffectDataComponent& other) = default;
WorldEffectDataComponent::~WorldEffectDataComponent() = default;

} // namespace Marrowlance
