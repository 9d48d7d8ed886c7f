#pragma once

#include <cstdint>

#include "marrowlance/events/MinimapType.h"
#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// Switches the shown minimap to that kind, for the player.
struct ChangeActiveMinimapRequest {
    MinimapType m_kind = MinimapType::Small;
    std::int32_t m_playerId = 0;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::ChangeActiveMinimapRequest, Vant::EventQueueBuses::System);
