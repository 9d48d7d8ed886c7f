#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct UnequipedItemEvent : Vant::EntityEventBase {
    Vant::Entity m_owner;
    Vant::UtfString m_slot;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::UnequipedItemEvent);
