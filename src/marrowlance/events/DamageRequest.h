#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct DamageRequest : Vant::EntityEventBase {
    float m_damageValue = 0.0f;
    Vant::IdString m_damageType;
    std::uint16_t m_effect = 0;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::DamageRequest);
