#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DeactivateItemEvent : Vant::EntityEventBase {
    Vant::Entity m_item;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::DeactivateItemEvent, Vant::EventQueueBuses::System);
