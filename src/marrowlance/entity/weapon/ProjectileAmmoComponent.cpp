#include "marrowlance/entity/weapon/ProjectileAmmoComponent.h"

namespace Marrowlance {

ProjectileAmmoComponent::ProjectileAmmoComponent() = default;
ProjectileAmmoComponent::ProjectileAmmoComponent(const ProjectileAmmoComponent& other) = default;
ProjectileAmmoComponent::ProjectileAmmoComponent(ProjectileAmmoComponent&& other) = default;
ProjectileAmmoComponent& ProjectileAmmoComponent::operator=(const ProjectileAmmoComponent& other) = default;
ProjectileAmmoComponent::~ProjectileAmmoComponent() = default;

} // namespace Marrowlance
