#include "marrowlance/entity/player/PlanetComponent.h"

namespace Marrowlance {

PlanetComponent::PlanetComponent() = default;
PlanetComponent::PlanetComponent(const PlanetComponent& other) = default;
PlanetComponent& PlanetComponent::operator=(const PlanetComponent& other) = default;
PlanetComponent::~PlanetComponent() = default;

} // namespace Marrowlance
