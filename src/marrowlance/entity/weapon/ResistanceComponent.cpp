#include "marrowlance/entity/weapon/ResistanceComponent.h"

namespace Marrowlance {

ResistanceComponent::ResistanceComponent() = default;
ResistanceComponent::ResistanceComponent(const ResistanceComponent& other) = default;
ResistanceComponent::ResistanceComponent(ResistanceComponent&& other) = default;
ResistanceComponent& ResistanceComponent::operator=(const ResistanceComponent& other) = default;
ResistanceComponent::~ResistanceComponent() = default;

} // namespace Marrowlance
