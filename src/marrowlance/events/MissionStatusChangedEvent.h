#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct MissionStatusChangedEvent : Vant::EntityEventBase {
    Vant::UtfString m_missionName;
    std::int32_t m_status = 0;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::MissionStatusChangedEvent);
