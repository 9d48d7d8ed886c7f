#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// The player found a resource: its name and amount in resource units.
struct ResourceDiscoveredEvent : Vant::EntityEventBase {
    Vant::UtfString m_resourceName;
    float m_resourceAmount = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ResourceDiscoveredEvent);
