#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct InventoryVisibleChangedEvent : Vant::EntityEventBase {
    bool m_visible = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::InventoryVisibleChangedEvent);
