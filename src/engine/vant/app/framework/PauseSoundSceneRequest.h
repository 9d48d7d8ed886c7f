#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Posted into the first world when the game enters a pause: the world's sound scene stops.
struct PauseSoundSceneRequest {};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::PauseSoundSceneRequest, Vant::EventQueueBuses::System);
