#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ActivateOnceEquipmentSlotRequest : Vant::EntityEventBase {
    Vant::IdString m_slotId;
    Vant::StringHash m_permissionMatrixName;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::ActivateOnceEquipmentSlotRequest);
