#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ChangeSubSlotRequest : Vant::EntityEventBase {
    Vant::IdString m_slotId;
    std::uint32_t m_newSubSlot = 0;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::ChangeSubSlotRequest, Vant::EventQueueBuses::System);
