#include "marrowlance/entity/weapon/FlakAmmoComponent.h"

namespace Marrowlance {

FlakAmmoComponent::FlakAmmoComponent() = default;
FlakAmmoComponent::FlakAmmoComponent(const FlakAmmoComponent& other) = default;
FlakAmmoComponent::FlakAmmoComponent(FlakAmmoComponent&& other) = default;
FlakAmmoComponent& FlakAmmoComponent::operator=(const FlakAmmoComponent& other) = default;
FlakAmmoComponent::~FlakAmmoComponent() = default;

} // namespace Marrowlance
