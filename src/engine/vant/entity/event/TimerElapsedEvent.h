#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// The entity's timer of that name ran out.
struct TimerElapsedEvent : EntityEventBase {
    UtfString m_name;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::TimerElapsedEvent);
