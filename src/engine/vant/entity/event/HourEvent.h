#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct HourEvent : EntityEventBase {
    std::int32_t m_hour = 0;
};

} // namespace Vant

VANT_DECLARE_EVENT_TYPE_HASH(Vant::HourEvent, Vant::EventQueueBuses::System);
