#include "marrowlance/entity/weapon/LaserBeamComponent.h"

namespace Marrowlance {

LaserBeamComponent::LaserBeamComponent() = default;
LaserBeamComponent::LaserBeamComponent(const LaserBeamComponent& other) = default;
LaserBeamComponent::LaserBeamComponent(LaserBeamComponent&& other) = default;
LaserBeamComponent& LaserBeamComponent::operator=(const LaserBeamComponent& other) = default;
LaserBeamComponent::~LaserBeamComponent() = default;

} // namespace Marrowlance
