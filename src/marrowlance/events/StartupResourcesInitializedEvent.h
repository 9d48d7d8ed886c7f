#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// Posted on the framework bus when the start-up resources state is left.
struct StartupResourcesInitializedEvent {};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::StartupResourcesInitializedEvent, Vant::EventQueueBuses::Framework);
