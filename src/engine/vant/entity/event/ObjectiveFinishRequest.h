#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct ObjectiveFinishRequest : EntityEventBase {
    std::uint32_t m_objectiveId = 0;
    std::int32_t m_status = 0;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::ObjectiveFinishRequest);
