#include "marrowlance/entity/weapon/BombAmmoComponent.h"

namespace Marrowlance {

BombAmmoComponent::BombAmmoComponent() = default;
BombAmmoComponent::BombAmmoComponent(const BombAmmoComponent& other) = default;
BombAmmoComponent::BombAmmoComponent(BombAmmoComponent&& other) = default;
BombAmmoComponent& BombAmmoComponent::operator=(const BombAmmoComponent& other) = default;
BombAmmoComponent::~BombAmmoComponent() = default;

} // namespace Marrowlance
