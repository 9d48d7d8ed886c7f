#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ItemEquippedEvent : Vant::EntityEventBase {
    Vant::Entity m_item;
    Vant::UtfString m_slot;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::ItemEquippedEvent, Vant::EventQueueBuses::System);
