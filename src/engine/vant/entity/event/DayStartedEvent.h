#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct DayStartedEvent : EntityEventBase {};

} // namespace Vant

VANT_DECLARE_EVENT_TYPE_HASH(Vant::DayStartedEvent, Vant::EventQueueBuses::System);
