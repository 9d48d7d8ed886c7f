#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// Starts (or restarts) the entity's timer of that name with the time in seconds.
struct SetTimerRequest : EntityEventBase {
    UtfString m_name;
    float m_timer = 0.0f;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::SetTimerRequest);
