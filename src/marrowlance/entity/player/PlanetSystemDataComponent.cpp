#include "marrowlance/entity/player/PlanetSystemDataComponent.h"

namespace Marrowlance {

PlanetSystemDataComponent::PlanetSystemDataComponent() = default;
PlanetSystemDataComponent::PlanetSystemDataComponent(const PlanetSystemDataComponent& other) = default;
PlanetSystemDataComponent::PlanetSystemDataComponent(PlanetSystemDataComponent&& other) = default;
PlanetSystemDataComponent& PlanetSystemDataComponent::operator=(const PlanetSystemDataComponent& other) = default;
PlanetSystemDataComponent::~PlanetSystemDataComponent() = default;

} // namespace Marrowlance
