#include "marrowlance/entity/weapon/ChargeWeaponComponent.h"

namespace Marrowlance {

ChargeWeaponComponent::ChargeWeaponComponent() = default;
ChargeWeaponComponent::ChargeWeaponComponent(const ChargeWeaponComponent& other) = default;
ChargeWeaponComponent::ChargeWeaponComponent(ChargeWeaponComponent&& other) = default;
ChargeWeaponComponent& ChargeWeaponComponent::operator=(const ChargeWeaponComponent& other) = default;
ChargeWeaponComponent::~ChargeWeaponComponent() = default;

} // namespace Marrowlance
