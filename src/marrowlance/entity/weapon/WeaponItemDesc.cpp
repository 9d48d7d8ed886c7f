#include "marrowlance/entity/weapon/WeaponItemDesc.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Records name fields of classes with a virtual base by their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::WeaponItemDesc> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::WeaponItemDesc;
        type.AddField<Vector<Marrowlance::WeaponItemComponent::WeaponStatDef>>("stat_def_vec",
                                                                               offsetof(WeaponItemDesc, stat_def_vec));
        type.AddField<IdString>("damage_type", offsetof(WeaponItemDesc, damage_type));
        type.AddField<IdString>("ammo_storage", offsetof(WeaponItemDesc, ammo_storage));
        type.AddField<std::uint8_t>("rarity", offsetof(WeaponItemDesc, rarity));
    }
};

VANT_INSTANTIATE_TYPE(Marrowlance::WeaponItemDesc);

namespace Marrowlance {

WeaponItemComponent::WeaponItemComponent(const WeaponItemDesc& desc)
    : base_stat_vec(desc.stat_def_vec), ammo_storage(desc.ammo_storage), rarity(desc.rarity) {}

void WeaponItemComponent::AssignDesc(const WeaponItemDesc& desc) { *this = WeaponItemComponent(desc); }

namespace WeaponItemDescRegistration {

void RegisterWeaponItemDescType(Vant::TypeRegistry& registry) { registry.GetType<WeaponItemDesc>(); }

VANT_QUEUE_TYPE_REGISTRATION(WeaponItemDesc, &RegisterWeaponItemDescType);

} // namespace WeaponItemDescRegistration
} // namespace Marrowlance

#pragma GCC diagnostic pop
