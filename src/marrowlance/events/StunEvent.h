#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct StunEvent : Vant::EntityEventBase {
    float m_stunDuration = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::StunEvent, Vant::EventQueueBuses::System);
