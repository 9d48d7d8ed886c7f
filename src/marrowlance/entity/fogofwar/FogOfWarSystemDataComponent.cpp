#include "marrowlance/entity/fogofwar/FogOfWarSystemDataComponent.h"

namespace Marrowlance {

FogOfWarSystemDataComponent::FogOfWarSystemDataComponent() = default;
FogOfWarSystemDataComponent::FogOfWarSystemDataComponent(const FogOfWarSystemDataComponent& other) = default;
FogOfWarSystemDataComponent::FogOfWarSystemDataComponent(FogOfWarSystemDataComponent&& other) = default;
FogOfWarSystemDataComponent& FogOfWarSystemDataComponent::operator=(const FogOfWarSystemDataComponent& other) = default;
FogOfWarSystemDataComponent::~FogOfWarSystemDataComponent() = default;

} // namespace Marrowlance
