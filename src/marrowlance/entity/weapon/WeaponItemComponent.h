#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

struct WeaponItemDesc;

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
    // The description's ammunition, rarity and statistics definitions; the statistics themselves
    // are rolled by the weapon code.
    explicit WeaponItemComponent(const WeaponItemDesc& desc);
    WeaponItemComponent(const WeaponItemComponent& other);
    WeaponItemComponent(WeaponItemComponent&& other);
    WeaponItemComponent& operator=(const WeaponItemComponent& other);
    ~WeaponItemComponent();

    // Becomes the component the description builds, whatever it held before.
    void AssignDesc(const WeaponItemDesc& desc);

    Vant::Vector<WeaponStatData> stat_vec;
    Vant::Vector<WeaponStatDef> base_stat_vec;
    Vant::IdString ammo_storage;
    std::uint8_t rarity = 0;
};

} // namespace Marrowlance

// Item blueprints carry a WeaponItemDesc; item entities hold the WeaponItemComponent built from it.
template <>
struct Vant::ComponentSerializerTraits<Marrowlance::WeaponItemComponent>
    : Vant::DescriptionBackedTraits<Marrowlance::WeaponItemComponent, Marrowlance::WeaponItemDesc> {};
