#include "marrowlance/entity/units/SwarmUnitControllerComponent.h"

namespace Marrowlance {

SwarmUnitControllerComponent::SwarmUnitControllerComponent() = default;
SwarmUnitControllerComponent::SwarmUnitControllerComponent(const SwarmUnitControllerComponent& other) = default;
SwarmUnitControllerComponent&
SwarmUnitControllerComponent::operator=(const SwarmUnitControllerComponent& other) = default;
SwarmUnitControllerComponent::~SwarmUnitControllerComponent() = default;

} // namespace Marrowlance
