#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ItemUnequippedEvent : Vant::EntityEventBase {
    Vant::Entity m_item;
    Vant::UtfString m_slot;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::ItemUnequippedEvent, Vant::EventQueueBuses::System);
