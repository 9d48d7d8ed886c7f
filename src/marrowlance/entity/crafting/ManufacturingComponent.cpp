#include "marrowlance/entity/crafting/ManufacturingComponent.h"

namespace Marrowlance {

ManufacturingComponent::ManufacturingComponent() = default;
ManufacturingComponent::ManufacturingComponent(const ManufacturingComponent& other) = default;
ManufacturingComponent::ManufacturingComponent(ManufacturingComponent&& other) = default;
ManufacturingComponent& ManufacturingComponent::operator=(const ManufacturingComponent& other) = default;
ManufacturingComponent::~ManufacturingComponent() = default;

} // namespace Marrowlance
