#include "marrowlance/entity/weapon/BurstWeaponComponent.h"

namespace Marrowlance {

BurstWeaponComponent::BurstWeaponComponent() = default;
BurstWeaponComponent::BurstWeaponComponent(const BurstWeaponComponent& other) = default;
BurstWeaponComponent::BurstWeaponComponent(BurstWeaponComponent&& other) = default;
BurstWeaponComponent& BurstWeaponComponent::operator=(const BurstWeaponComponent& other) = default;
BurstWeaponComponent::~BurstWeaponComponent() = default;

} // namespace Marrowlance
