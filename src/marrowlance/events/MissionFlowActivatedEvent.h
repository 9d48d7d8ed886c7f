#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct MissionFlowActivatedEvent : Vant::EntityEventBase {
    Vant::UtfString m_name;
    Vant::UtfString m_template;
    Vant::UtfString m_startPoint;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::MissionFlowActivatedEvent);
