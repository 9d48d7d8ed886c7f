#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct SetBaseMovementDataRequest : Vant::EntityEventBase {
    float m_maxSpeed = 0.0f;
    float m_acceleration = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::SetBaseMovementDataRequest);
