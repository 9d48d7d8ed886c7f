#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// Turns the portal point, the request's entity, on or off.
struct TamskPointActiveChangeRequest : Vant::EntityEventBase {
    bool m_active = false;
};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TamskPointActiveChangeRequest);
