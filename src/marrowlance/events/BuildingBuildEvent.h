#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct BuildingBuildEvent : Vant::EntityEventBase {
    bool m_upgraded = false;
    Vant::UtfString m_buildingName;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::BuildingBuildEvent);
