#pragma once

#include <optional>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/save/SaveError.h"

namespace Vant {

// Posted on the framework bus when a store of a save ends; the error is present only when it failed.
struct SaveStoreCompletedEvent {
    UtfString m_name;
    std::optional<SaveError> m_error;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveStoreCompletedEvent, Vant::EventQueueBuses::Framework);
