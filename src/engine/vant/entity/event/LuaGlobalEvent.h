#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct LuaGlobalEvent : EntityEventBase {
    UtfString m_event;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::LuaGlobalEvent);
