#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct SetBaseAccelerationdRequest : Vant::EntityEventBase {
    float m_baseValue = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::SetBaseAccelerationdRequest);
