#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

struct PhysicsSleepEvent : EntityEventBase {};

} // namespace Vant

VANT_DECLARE_ENTITY_EVENT(Vant::PhysicsSleepEvent);
