#include "marrowlance/entity/weapon/InstantAmmoComponent.h"

namespace Marrowlance {

InstantAmmoComponent::InstantAmmoComponent() = default;
InstantAmmoComponent::InstantAmmoComponent(const InstantAmmoComponent& other) = default;
InstantAmmoComponent::InstantAmmoComponent(InstantAmmoComponent&& other) = default;
InstantAmmoComponent& InstantAmmoComponent::operator=(const InstantAmmoComponent& other) = default;
InstantAmmoComponent::~InstantAmmoComponent() = default;

} // namespace Marrowlance
