#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct DestroyRequest : EntityEventBase {
    UtfString m_damageType;
    float m_damagePercentage = 0.0f;
};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::DestroyRequest);
