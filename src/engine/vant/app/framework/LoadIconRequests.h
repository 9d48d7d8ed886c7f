#pragma once

#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Any code may post these on the framework bus to have the loading popup shown while it works; each
// show is matched by one hide.
struct ShowLoadIconRequest {};
struct HideLoadIconRequest {};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::ShowLoadIconRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::HideLoadIconRequest, Vant::EventQueueBuses::Framework);
