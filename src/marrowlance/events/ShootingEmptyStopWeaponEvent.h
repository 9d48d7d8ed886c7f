#pragma once

#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ShootingEmptyStopWeaponEvent : Vant::EntityEventBase {};

} // namespace Marrowlance

VANT_DECLARE_EVENT_TYPE_HASH(Marrowlance::ShootingEmptyStopWeaponEvent, Vant::EventQueueBuses::System);
