#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct PlayerControlledEntityChangeEvent : Vant::EntityEventBase {
    std::uint32_t m_playerId = 0;
    Vant::Entity m_controlledEntity;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::PlayerControlledEntityChangeEvent);
