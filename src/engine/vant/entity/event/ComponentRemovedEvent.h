#pragma once

#include <cstdint>

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct ComponentRemovedEvent : EntityEventBase {
    std::int32_t m_componentId = 0;
};

} // namespace Vant

VANT_DECLARE_COMPONENT_EVENT(Vant::ComponentRemovedEvent);
