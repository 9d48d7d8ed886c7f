#include "marrowlance/entity/weapon/BeamWeaponComponent.h"

namespace Marrowlance {

BeamWeaponComponent::BeamWeaponComponent() = default;
BeamWeaponComponent::BeamWeaponComponent(const BeamWeaponComponent& other) = default;
BeamWeaponComponent::BeamWeaponComponent(BeamWeaponComponent&& other) = default;
BeamWeaponComponent& BeamWeaponComponent::operator=(const BeamWeaponComponent& other) = default;
BeamWeaponComponent::~BeamWeaponComponent() = default;

} // namespace Marrowlance
