#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Marrowlance {

// Posted on the framework bus once the main resources are loaded.
struct MainResourcesInitializedEvent {};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::MainResourcesInitializedEvent, Vant::EventQueueBuses::Framework);
