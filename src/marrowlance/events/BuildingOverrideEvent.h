#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct BuildingOverrideEvent : Vant::EntityEventBase {};

} // namespace Marrowlance

VANT_DECLARE_ENTITY_EVENT(Marrowlance::BuildingOverrideEvent);
