#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct EquipmentSlotChangedEvent : Vant::EntityEventBase {
    Vant::IdString m_slot;
    std::uint32_t m_oldSubSlot = 0;
    std::uint32_t m_newSubSlot = 0;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::EquipmentSlotChangedEvent);
