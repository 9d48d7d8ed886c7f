#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct UnitPlayerDamageEvent : Vant::EntityEventBase {
    float m_damageValue = 0.0f;
    Vant::UtfString m_damageType;
    Vant::UtfString m_entityBlueprint;
    Vant::UtfString m_creatorBlueprint;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::UnitPlayerDamageEvent);
