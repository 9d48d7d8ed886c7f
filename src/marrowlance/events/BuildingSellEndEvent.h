#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct BuildingSellEndEvent : Vant::EntityEventBase {
    Vant::UtfString m_buildingName;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::BuildingSellEndEvent, Vant::EventQueueBuses::System);
