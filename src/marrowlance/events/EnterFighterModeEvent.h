#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// The player left build mode and fights again.
struct EnterFighterModeEvent {
    std::uint32_t m_playerId = 0;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::EnterFighterModeEvent, Vant::EventQueueBuses::System);
