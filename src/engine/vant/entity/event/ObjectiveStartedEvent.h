#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct ObjectiveStartedEvent : EntityEventBase {
    std::uint32_t m_objectiveId = 0;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::ObjectiveStartedEvent);
