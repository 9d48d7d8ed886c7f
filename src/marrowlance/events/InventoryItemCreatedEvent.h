#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct InventoryItemCreatedEvent : Vant::EntityEventBase {};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::InventoryItemCreatedEvent, Vant::EventQueueBuses::System);
