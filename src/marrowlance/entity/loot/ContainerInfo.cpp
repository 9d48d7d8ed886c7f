#include "marrowlance/entity/loot/ContainerInfo.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::EnumEntries<Marrowlance::LootConditionType> {
    static constexpr EnumEntry kEntries[] = {
        {0, ""}, {1, "familiarity_level"}, {2, "has_building"}, {3, "has_research"}};
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ContainerLootGroupItem> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::ContainerLootGroupItem;
        RegisterDatabaseTypes(registry);
        type.AddField<Database>("database", offsetof(ContainerLootGroupItem, database));
        type.AddField<UtfString>("blueprint", offsetof(ContainerLootGroupItem, blueprint));
        type.AddField<Marrowlance::LootConditionType>("condition_type",
                                                      offsetof(ContainerLootGroupItem, condition_type))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
        type.AddField<UtfString>("condition_value", offsetof(ContainerLootGroupItem, condition_value));
        type.AddField<float>("chance", offsetof(ContainerLootGroupItem, chance));
        type.AddField<std::uint16_t>("min_amount", offsetof(ContainerLootGroupItem, min_amount));
        type.AddField<std::uint16_t>("max_amount", offsetof(ContainerLootGroupItem, max_amount));
        type.AddField<std::uint16_t>("packed_size", offsetof(ContainerLootGroupItem, packed_size));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ContainerLootGroup> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::ContainerLootGroup;
        type.AddField<Marrowlance::WeaponRarity>("rarity", offsetof(ContainerLootGroup, rarity))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
        type.AddField<Vector<Marrowlance::ContainerLootGroupItem>>("items", offsetof(ContainerLootGroup, items));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ContainerLootType> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::ContainerLootType;
        type.AddField<UtfString>("name", offsetof(ContainerLootType, name));
        type.AddField<Marrowlance::LootConditionType>("condition_type", offsetof(ContainerLootType, condition_type))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
        type.AddField<UtfString>("condition_value", offsetof(ContainerLootType, condition_value));
        type.AddField<Vector<Marrowlance::ContainerLootGroup>>("groups", offsetof(ContainerLootType, groups));
        type.AddField<float>("chance", offsetof(ContainerLootType, chance));
        type.AddField<std::uint16_t>("spawn_ratio", offsetof(ContainerLootType, spawn_ratio));
        type.AddField<std::uint16_t>("min_amount", offsetof(ContainerLootType, min_amount));
        type.AddField<std::uint16_t>("max_amount", offsetof(ContainerLootType, max_amount));
        type.AddField<bool>("default", offsetof(ContainerLootType, is_default));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ContainerInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::ContainerInfo;
        type.AddField<std::uint32_t>("types_to_select", offsetof(ContainerInfo, types_to_select));
        type.AddField<Vector<Marrowlance::ContainerLootType>>("container_loot_types",
                                                              offsetof(ContainerInfo, container_loot_types));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::LootConditionType);
VANT_INSTANTIATE_TYPE(Marrowlance::ContainerLootGroupItem);
VANT_INSTANTIATE_TYPE(Marrowlance::ContainerLootGroup);
VANT_INSTANTIATE_TYPE(Marrowlance::ContainerLootType);
VANT_INSTANTIATE_TYPE(Marrowlance::ContainerInfo);

namespace Marrowlance {

ContainerInfo::ContainerInfo(Vant::UtfStringView name) : ResourceImpl(name) {}
ContainerInfo::~ContainerInfo() = default;

} // namespace Marrowlance
