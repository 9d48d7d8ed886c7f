#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct EquipmentChangeRequest : Vant::EntityEventBase {
    Vant::IdString m_slot;
    std::uint32_t m_subSlot = 0;
    Vant::Entity m_item;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::EquipmentChangeRequest);
