#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct DestroyPatternRequestEvent : EntityEventBase {
    IdString m_destroyPattern;
    bool m_removeEntity = false;
    std::int32_t m_flags = 0;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::DestroyPatternRequestEvent);
