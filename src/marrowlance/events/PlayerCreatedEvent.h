#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// A player joined the world; systems build what each player has.
struct PlayerCreatedEvent {
    std::int32_t m_playerId = 0;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::PlayerCreatedEvent, Vant::EventQueueBuses::System);
