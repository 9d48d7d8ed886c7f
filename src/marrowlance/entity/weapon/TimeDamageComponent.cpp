#include "marrowlance/entity/weapon/TimeDamageComponent.h"

namespace Marrowlance {

TimeDamageComponent::TimeDamageComponent() = default;
TimeDamageComponent::TimeDamageComponent(const TimeDamageComponent& other) = default;
TimeDamageComponent::TimeDamageComponent(TimeDamageComponent&& other) = default;
TimeDamageComponent& TimeDamageComponent::operator=(const TimeDamageComponent& other) = default;
TimeDamageComponent::~TimeDamageComponent() = default;

} // namespace Marrowlance
