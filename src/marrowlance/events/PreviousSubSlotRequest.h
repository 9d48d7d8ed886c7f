#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct PreviousSubSlotRequest : Vant::EntityEventBase {
    Vant::IdString m_slotId;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::PreviousSubSlotRequest, Vant::EventQueueBuses::None);
