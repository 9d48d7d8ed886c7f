#include "marrowlance/entity/weapon/DamageTriggerComponent.h"

namespace Marrowlance {

DamageTriggerComponent::DamageTriggerComponent() = default;
DamageTriggerComponent::DamageTriggerComponent(const DamageTriggerComponent& other) = default;
DamageTriggerComponent::DamageTriggerComponent(DamageTriggerComponent&& other) = default;
DamageTriggerComponent& DamageTriggerComponent::operator=(const DamageTriggerComponent& other) = default;
DamageTriggerComponent::~DamageTriggerComponent() = default;

} // namespace Marrowlance
