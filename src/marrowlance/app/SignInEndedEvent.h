#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// The sign-in state ended with a signed-in user. Declared with the game's start-up until the
// framework's sign-in state exists; it moves there with it.
struct SignInEndedEvent {
    UtfString m_userId;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::SignInEndedEvent, Vant::EventQueueBuses::Framework);
