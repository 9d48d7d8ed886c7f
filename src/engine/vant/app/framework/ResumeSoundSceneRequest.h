#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Posted into the first world when play resumes after a pause.
struct ResumeSoundSceneRequest {};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::ResumeSoundSceneRequest, Vant::EventQueueBuses::System);
