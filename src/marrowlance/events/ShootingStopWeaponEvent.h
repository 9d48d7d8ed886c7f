#pragma once

#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ShootingStopWeaponEvent : Vant::EntityEventBase {};

} // namespace Marrowlance
