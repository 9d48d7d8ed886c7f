#include "marrowlance/entity/campaign/PersistentEntityStorageComponent.h"

namespace Marrowlance {

PersistentEntityStorageComponent::PersistentEntityStorageComponent() = default;
PersistentEntityStorageComponent::PersistentEntityStorageComponent(const PersistentEntityStorageComponent& other) =
    default;
PersistentEntityStorageComponent::PersistentEntityStorageComponent(PersistentEntityStorageComponent&& other) = default;
PersistentEntityStorageComponent&
PersistentEntityStorageComponent::operator=(const PersistentEntityStorageComponent& other) = default;
PersistentEntityStorageComponent::~PersistentEntityStorageComponent() = default;

} // namespace Marrowlance
