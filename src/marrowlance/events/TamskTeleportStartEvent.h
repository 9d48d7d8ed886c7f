#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// The entity starts to teleport.
struct TamskTeleportStartEvent : Vant::EntityEventBase {};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TamskTeleportStartEvent);
