#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// Posted into the second world when the game enters a pause, so the pause view shows the mech as it is.
struct RefreshPauseMechRequest {};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::RefreshPauseMechRequest, Vant::EventQueueBuses::System);
