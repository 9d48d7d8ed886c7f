#include "marrowlance/entity/weapon/WeaponStatComponent.h"

namespace Marrowlance {

WeaponStatComponent::WeaponStatComponent() = default;
WeaponStatComponent::WeaponStatComponent(const WeaponStatComponent& other) = default;
WeaponStatComponent::WeaponStatComponent(WeaponStatComponent&& other) = default;
WeaponStatComponent& WeaponStatComponent::operator=(const WeaponStatComponent& other) = default;
WeaponStatComponent::~WeaponStatComponent() = default;

} // namespace Marrowlance
