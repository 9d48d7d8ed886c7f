#include "marrowlance/entity/weapon/WeaponMovementDataComponent.h"

namespace Marrowlance {

WeaponMovementDataComponent::WeaponMovementDataComponent() = default;
WeaponMovementDataComponent::WeaponMovementDataComponent(const WeaponMovementDataComponent& other) = default;
WeaponMovementDataComponent::WeaponMovementDataComponent(WeaponMovementDataComponent&& other) = default;
WeaponMovementDataComponent& WeaponMovementDataComponent::operator=(const WeaponMovementDataComponent& other) = default;
WeaponMovementDataComponent::~WeaponMovementDataComponent() = default;

} // namespace Marrowlance
