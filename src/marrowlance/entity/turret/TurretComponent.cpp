#include "marrowlance/entity/turret/TurretComponent.h"

namespace Marrowlance {

TurretComponent::TurretComponent() = default;
TurretComponent::TurretComponent(const TurretComponent& other) = default;
TurretComponent::TurretComponent(TurretComponent&& other) = default;
TurretComponent& TurretComponent::operator=(const TurretComponent& other) = default;
TurretComponent::~TurretComponent() = default;

} // namespace Marrowlance
