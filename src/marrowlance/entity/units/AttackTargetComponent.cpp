#include "marrowlance/entity/units/AttackTargetComponent.h"

#include "marrowlance/entity/units/IsAttackingEntry.h"

namespace Marrowlance {

AttackTargetComponent::AttackTargetComponent() : db_attack_entry(GetIsAttackingEntry()) {}
AttackTargetComponent::AttackTargetComponent(const AttackTargetComponent& other) = default;
AttackTargetComponent::AttackTargetComponent(AttackTargetComponent&& other) = default;
AttackTargetComponent& AttackTargetComponent::operator=(const AttackTargetComponent& other) = default;
AttackTargetComponent::~AttackTargetComponent() = default;

} // namespace Marrowlance
