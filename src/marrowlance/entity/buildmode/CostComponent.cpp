#include "marrowlance/entity/buildmode/CostComponent.h"

namespace Marrowlance {

CostComponent::CostComponent() = default;
CostComponent::CostComponent(const CostComponent& other) = default;
CostComponent::CostComponent(CostComponent&& other) = default;
CostComponent& CostComponent::operator=(const CostComponent& other) = default;
CostComponent::~CostComponent() = default;

} // namespace Marrowlance
