#include "marrowlance/entity/weapon/ArtilleryAmmoComponent.h"

namespace Marrowlance {

ArtilleryAmmoComponent::ArtilleryAmmoComponent() = default;
ArtilleryAmmoComponent::ArtilleryAmmoComponent(const ArtilleryAmmoComponent& other) = default;
ArtilleryAmmoComponent::ArtilleryAmmoComponent(ArtilleryAmmoComponent&& other) = default;
ArtilleryAmmoComponent& ArtilleryAmmoComponent::operator=(const ArtilleryAmmoComponent& other) = default;
ArtilleryAmmoComponent::~ArtilleryAmmoComponent() = default;

} // namespace Marrowlance
