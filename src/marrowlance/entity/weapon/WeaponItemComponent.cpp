#include "marrowlance/entity/weapon/WeaponItemComponent.h"

namespace Marrowlance {

WeaponItemComponent::WeaponItemComponent() = default;
WeaponItemComponent::WeaponItemComponent(const WeaponItemComponent& other) = default;
WeaponItemComponent::WeaponItemComponent(WeaponItemComponent&& other) = default;
WeaponItemComponent& WeaponItemComponent::operator=(const WeaponItemComponent& other) = default;
WeaponItemComponent::~WeaponItemComponent() = default;

} // namespace Marrowlance
