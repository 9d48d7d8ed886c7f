#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Posted on the framework bus once a user is signed in and their settings containers are applied.
struct SignInEndedEvent {
    UtfString m_userId;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::SignInEndedEvent, Vant::EventQueueBuses::Framework);
