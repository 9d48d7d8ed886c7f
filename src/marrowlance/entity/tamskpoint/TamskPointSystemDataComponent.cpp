#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"

namespace Marrowlance {

TamskPointSystemDataComponent::TamskPointSystemDataComponent() = default;
TamskPointSystemDataComponent::TamskPointSystemDataComponent(const TamskPointSystemDataComponent& other) = default;
TamskPointSystemDataComponent::TamskPointSystemDataComponent(TamskPointSystemDataComponent&& other) = default;
TamskPointSystemDataComponent&
TamskPointSystemDataComponent::operator=(const TamskPointSystemDataComponent& other) = default;
TamskPointSystemDataComponent::~TamskPointSystemDataComponent() = default;

} // namespace Marrowlance
