#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"

namespace Marrowlance {

TamskPointComponent::TamskPointComponent() = default;
TamskPointComponent::TamskPointComponent(const TamskPointComponent& other) = default;
TamskPointComponent::TamskPointComponent(TamskPointComponent&& other) = default;
TamskPointComponent& TamskPointComponent::operator=(const TamskPointComponent& other) = default;
TamskPointComponent::~TamskPointComponent() = default;

} // namespace Marrowlance
