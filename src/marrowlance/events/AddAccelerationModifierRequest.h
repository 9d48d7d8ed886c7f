#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct AddAccelerationModifierRequest : Vant::EntityEventBase {
    Vant::IdString m_modifierName;
    float m_modifierValue = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::AddAccelerationModifierRequest);
