#include "marrowlance/entity/units/ResurrectUnitComponent.h"

namespace Marrowlance {

ResurrectUnitComponent::ResurrectUnitComponent() = default;
ResurrectUnitComponent::ResurrectUnitComponent(const ResurrectUnitComponent& other) = default;
ResurrectUnitComponent::ResurrectUnitComponent(ResurrectUnitComponent&& other) = default;
ResurrectUnitComponent& ResurrectUnitComponent::operator=(const ResurrectUnitComponent& other) = default;
ResurrectUnitComponent::~ResurrectUnitComponent() = default;

} // namespace Marrowlance
