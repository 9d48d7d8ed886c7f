#include "marrowlance/entity/weapon/GrenadeAmmoComponent.h"

namespace Marrowlance {

GrenadeAmmoComponent::GrenadeAmmoComponent() = default;
GrenadeAmmoComponent::GrenadeAmmoComponent(const GrenadeAmmoComponent& other) = default;
GrenadeAmmoComponent::GrenadeAmmoComponent(GrenadeAmmoComponent&& other) = default;
GrenadeAmmoComponent& GrenadeAmmoComponent::operator=(const GrenadeAmmoComponent& other) = default;
GrenadeAmmoComponent::~GrenadeAmmoComponent() = default;

} // namespace Marrowlance
