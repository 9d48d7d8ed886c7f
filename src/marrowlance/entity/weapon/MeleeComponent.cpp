#include "marrowlance/entity/weapon/MeleeComponent.h"

namespace Marrowlance {

MeleeComponent::MeleeComponent() = default;
MeleeComponent::MeleeComponent(const MeleeComponent& other) = default;
MeleeComponent::MeleeComponent(MeleeComponent&& other) = default;
MeleeComponent& MeleeComponent::operator=(const MeleeComponent& other) = default;
MeleeComponent::~MeleeComponent() = default;

} // namespace Marrowlance
