#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Posted on the framework bus when the input device in use changes.
struct ControllerDeviceChangedEvent {
    // 1 game pad, 2 keyboard and mouse.
    std::uint8_t m_deviceKind = 4;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::ControllerDeviceChangedEvent,
                                Vant::EventQueueBuses::Framework | Vant::EventQueueBuses::System);
