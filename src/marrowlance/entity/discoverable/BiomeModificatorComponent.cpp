#include "marrowlance/entity/discoverable/BiomeModificatorComponent.h"

namespace Marrowlance {

BiomeModificatorComponent::BiomeModificatorComponent() : timer(kDuration) {}
BiomeModificatorComponent::BiomeModificatorComponent(const BiomeModificatorComponent& other) = default;
BiomeModificatorComponent::BiomeModificatorComponent(BiomeModificatorComponent&& other) = default;
BiomeModificatorComponent& BiomeModificatorComponent::operator=(const BiomeModificatorComponent& other) = default;
BiomeModificatorComponent::~BiomeModificatorComponent() = default;

} // namespace Marrowlance
