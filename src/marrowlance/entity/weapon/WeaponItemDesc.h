#pragma once

#include <cstdint>

#include "marrowlance/entity/weapon/WeaponItemComponent.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// The weapon part of an item blueprint: the definitions the item's statistics are made from.
struct WeaponItemDesc {
    Vant::Vector<WeaponItemComponent::WeaponStatDef> stat_def_vec;
    Vant::IdString damage_type;
    Vant::IdString ammo_storage;
    std::uint8_t rarity = 0;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::WeaponItemDesc);
