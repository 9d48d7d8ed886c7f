#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct GameStreamingActionEvent : EntityEventBase {
    UtfString m_actionName;
    UtfString m_participantList;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::GameStreamingActionEvent);
