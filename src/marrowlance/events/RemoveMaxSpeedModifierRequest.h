#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct RemoveMaxSpeedModifierRequest : Vant::EntityEventBase {
    Vant::IdString m_modifierName;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::RemoveMaxSpeedModifierRequest);
