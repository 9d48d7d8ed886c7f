#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct JoinBaseUnitToGroupEvent : Vant::EntityEventBase {
    Vant::UtfString m_group;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::JoinBaseUnitToGroupEvent);
