#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// Teleports the request's entity to the target entity; times in seconds.
struct TeleportEntityRequest : Vant::EntityEventBase {
    Vant::Entity m_target;
    float m_disappearTime = 0.0f;
    float m_waitTime = 0.0f;
    float m_appearTime = 0.0f;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TeleportEntityRequest);
