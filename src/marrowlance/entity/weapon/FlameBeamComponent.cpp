#include "marrowlance/entity/weapon/FlameBeamComponent.h"

namespace Marrowlance {

FlameBeamComponent::FlameBeamComponent() = default;
FlameBeamComponent::FlameBeamComponent(const FlameBeamComponent& other) = default;
FlameBeamComponent::FlameBeamComponent(FlameBeamComponent&& other) = default;
FlameBeamComponent& FlameBeamComponent::operator=(const FlameBeamComponent& other) = default;
FlameBeamComponent::~FlameBeamComponent() = default;

} // namespace Marrowlance
