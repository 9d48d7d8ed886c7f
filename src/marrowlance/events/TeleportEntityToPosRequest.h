#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// Teleports the request's entity to a position; times in seconds.
struct TeleportEntityToPosRequest : Vant::EntityEventBase {
    Vant::Math::Vector3 m_target{0.0f, 0.0f, 0.0f};
    float m_disappearTime = 0.0f;
    float m_waitTime = 0.0f;
    float m_appearTime = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TeleportEntityToPosRequest);
