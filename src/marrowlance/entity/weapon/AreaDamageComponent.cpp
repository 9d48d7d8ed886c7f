#include "marrowlance/entity/weapon/AreaDamageComponent.h"

namespace Marrowlance {

AreaDamageComponent::AreaDamageComponent() = default;
AreaDamageComponent::AreaDamageComponent(const AreaDamageComponent& other) = default;
AreaDamageComponent::AreaDamageComponent(AreaDamageComponent&& other) = default;
AreaDamageComponent& AreaDamageComponent::operator=(const AreaDamageComponent& other) = default;
AreaDamageComponent::~AreaDamageComponent() = default;

} // namespace Marrowlance
