#include "marrowlance/entity/weapon/MeleeWeaponComponent.h"

namespace Marrowlance {

MeleeWeaponComponent::MeleeWeaponComponent() = default;
MeleeWeaponComponent::MeleeWeaponComponent(const MeleeWeaponComponent& other) = default;
MeleeWeaponComponent& MeleeWeaponComponent::operator=(const MeleeWeaponComponent& other) = default;
MeleeWeaponComponent::~MeleeWeaponComponent() = default;

} // namespace Marrowlance
