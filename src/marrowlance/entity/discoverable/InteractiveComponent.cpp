#include "marrowlance/entity/discoverable/InteractiveComponent.h"

namespace Marrowlance {

InteractiveComponent::InteractiveComponent() = default;
InteractiveComponent::InteractiveComponent(const InteractiveComponent& other) = default;
InteractiveComponent::InteractiveComponent(InteractiveComponent&& other) = default;
InteractiveComponent& InteractiveComponent::operator=(const InteractiveComponent& other) = default;
InteractiveComponent::~InteractiveComponent() = default;

} // namespace Marrowlance
