#pragma once

#include "vuz/vant/reflection/EntityEventBase.h"

namespace Marrowlance {

struct ShootingStartWeaponEvent : Vant::EntityEventBase {};

} // namespace Marrowlance
