#pragma once

#include <cstdint>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// A weapon item: its rolled stats and the ranges they were rolled from.
struct WeaponItemComponent {
    struct WeaponStatData {
        float value = 0.0f;
        Vant::IdString damage_type;
        std::uint8_t type = 0;
    };

    struct WeaponStatDef {
        float default_value = 0.0f;
        float min_value = 0.0f;
        float max_value = 0.0f;
        std::uint8_t stat_type = 0;
        std::uint8_t stat_features = 0;
    };

    WeaponItemComponent();
    WeaponItemComponent(const WeaponItemComponent& other);
    WeaponItemComponent(WeaponItemComponent&& other);
    WeaponItemComponent& operator=(const WeaponItemComponent& other);
    ~WeaponItemComponent();

    Vant::Vector<WeaponStatData> stat_vec;
    Vant::Vector<WeaponStatDef> base_stat_vec;
    Vant::IdString ammo_storage;
    std::uint8_t rarity = 0;
};

} // namespace Marrowlance
