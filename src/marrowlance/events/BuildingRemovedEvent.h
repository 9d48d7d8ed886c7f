#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct BuildingRemovedEvent : Vant::EntityEventBase {
    bool m_wasSold = false;
    Vant::UtfString m_buildingName;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::BuildingRemovedEvent);
