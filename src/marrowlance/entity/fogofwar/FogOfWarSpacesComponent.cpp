#include "marrowlance/entity/fogofwar/FogOfWarSpacesComponent.h"

namespace Marrowlance {

FogOfWarSpacesComponent::FogOfWarSpacesComponent() = default;
FogOfWarSpacesComponent::FogOfWarSpacesComponent(const FogOfWarSpacesComponent& other) = default;
FogOfWarSpacesComponent::FogOfWarSpacesComponent(FogOfWarSpacesComponent&& other) = default;
FogOfWarSpacesComponent& FogOfWarSpacesComponent::operator=(const FogOfWarSpacesComponent& other) = default;
FogOfWarSpacesComponent::~FogOfWarSpacesComponent() = default;

} // namespace Marrowlance
