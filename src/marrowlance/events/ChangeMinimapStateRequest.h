#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// Starts (state 1) or ends (any other state) one interference of the minimaps. The second value is
// carried and not read.
struct ChangeMinimapStateRequest {
    std::uint8_t m_state = 0;
    std::int32_t m_value = 0;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::ChangeMinimapStateRequest, Vant::EventQueueBuses::System);
