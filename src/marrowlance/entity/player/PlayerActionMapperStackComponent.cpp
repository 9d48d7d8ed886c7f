#include "marrowlance/entity/player/PlayerActionMapperStackComponent.h"

namespace Marrowlance {

PlayerActionMapperStackComponent::PlayerActionMapperStackComponent() = default;
PlayerActionMapperStackComponent::PlayerActionMapperStackComponent(const PlayerActionMapperStackComponent& other) =
    default;
PlayerActionMapperStackComponent::PlayerActionMapperStackComponent(PlayerActionMapperStackComponent&& other) = default;
PlayerActionMapperStackComponent&
PlayerActionMapperStackComponent::operator=(const PlayerActionMapperStackComponent& other) = default;
PlayerActionMapperStackComponent::~PlayerActionMapperStackComponent() = default;

} // namespace Marrowlance
