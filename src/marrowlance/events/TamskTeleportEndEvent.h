#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

// The entity's teleport has ended.
struct TamskTeleportEndEvent : Vant::EntityEventBase {};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::TamskTeleportEndEvent);
