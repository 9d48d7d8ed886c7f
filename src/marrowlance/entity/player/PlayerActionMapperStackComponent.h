#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/FlatMap.h"

namespace Vant {
class ActionMapperStack;
} // namespace Vant

namespace Marrowlance {

// The action mapper stacks of the players, by player; stacks are shared with the input contexts.
struct PlayerActionMapperStackComponent {
    PlayerActionMapperStackComponent();
    PlayerActionMapperStackComponent(const PlayerActionMapperStackComponent& other);
    PlayerActionMapperStackComponent(PlayerActionMapperStackComponent&& other);
    PlayerActionMapperStackComponent& operator=(const PlayerActionMapperStackComponent& other);
    ~PlayerActionMapperStackComponent();

    Vant::FlatMap<std::uint32_t, Vant::SharedPtr<Vant::ActionMapperStack>> action_mapper;
};

} // namespace Marrowlance
