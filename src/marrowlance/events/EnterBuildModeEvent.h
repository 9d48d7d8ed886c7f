#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The player switched into build mode with the selector entity; `m_blueprint` names the selected
// building, empty without a selection.
struct EnterBuildModeEvent {
    std::uint32_t m_playerId = 0;
    Vant::Entity m_selector;
    Vant::UtfString m_blueprint;
};

} // namespace Marrowlance

VANT_DECLARE_EVENT_GENERATED_ID(Marrowlance::EnterBuildModeEvent, Vant::EventQueueBuses::System);
