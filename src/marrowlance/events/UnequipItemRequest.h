#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct UnequipItemRequest : Vant::EntityEventBase {
    Vant::Entity m_itemEntity;
    Vant::IdString m_slot;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::UnequipItemRequest);
