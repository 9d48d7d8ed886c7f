#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {

// Posted on the framework bus when a store of a save begins.
struct SaveStoreStartedEvent {
    UtfString m_name;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveStoreStartedEvent, Vant::EventQueueBuses::Framework);
