#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ResourceClaimedEvent : Vant::EntityEventBase {
    Vant::UtfString m_resourceName;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ResourceClaimedEvent);
