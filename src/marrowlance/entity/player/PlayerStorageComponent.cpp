#include "marrowlance/entity/player/PlayerStorageComponent.h"

namespace Marrowlance {

PlayerStorageComponent::PlayerStorageComponent() = default;
PlayerStorageComponent::PlayerStorageComponent(const PlayerStorageComponent& other) = default;
PlayerStorageComponent& PlayerStorageComponent::operator=(const PlayerStorageComponent& other) = default;
PlayerStorageComponent::~PlayerStorageComponent() = default;

} // namespace Marrowlance
