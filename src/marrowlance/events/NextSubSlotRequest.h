#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct NextSubSlotRequest : Vant::EntityEventBase {
    Vant::IdString m_slotId;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::NextSubSlotRequest, Vant::EventQueueBuses::System);
