#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DamageEvent : Vant::EntityEventBase {
    float m_damageValue = 0.0f;
    Vant::UtfString m_damageType;
    bool m_damageOverTime = false;
    std::uint16_t m_effect = 0;
    Vant::Entity m_owner;
    Vant::Entity m_creator;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::DamageEvent);
