#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DeactivateEquipmentSlotRequest : Vant::EntityEventBase {
    Vant::IdString m_slotId;
    bool m_forced = false;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::DeactivateEquipmentSlotRequest, Vant::EventQueueBuses::System);
