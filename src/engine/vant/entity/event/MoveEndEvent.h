#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// The entity reached the end of its Bezier path.
struct MoveEndEvent : EntityEventBase {};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::MoveEndEvent);
