#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// The big map opened (visible) or closed over the player's mech, the event's entity.
struct TamskMapVisibleChangedEvent : Vant::EntityEventBase {
    bool m_visible = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TamskMapVisibleChangedEvent);
