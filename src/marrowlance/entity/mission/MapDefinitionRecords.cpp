#include "marrowlance/entity/mission/MapDefinitionRecords.h"

#include <cstddef>
#include <cstring>

#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/EnumInfo.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"
#include "vuz/vant/serialization/Serializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::EnumEntries<Marrowlance::WeaponRarity> {
    static constexpr EnumEntry kEntries[] = {{0, "STANDARD"}, {1, "ADVANCED"}, {2, "SUPERIOR"}, {3, "EXTREME"}};
};

// The empty name comes first, so 0 is written as the empty text.
template <> struct Vant::EnumEntries<Marrowlance::MissionEndAction> {
    static constexpr EnumEntry kEntries[] = {{0, ""}, {0, "remain"}, {1, "recreate"}, {2, "remove"}};
};

template <> struct Vant::TypeBuildHooks<Marrowlance::TileCoord> {
    static void Extend(Type& type, TypeRegistry&) {
        type.AddField<std::int32_t>("x", offsetof(Marrowlance::TileCoord, x));
        type.AddField<std::int32_t>("y", offsetof(Marrowlance::TileCoord, y));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::ResourceVolume> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::ResourceVolume;
        type.AddField<UtfString>("resource", offsetof(ResourceVolume, resource));
        type.AddField<float>("min_resources", offsetof(ResourceVolume, min_resources));
        type.AddField<float>("max_resources", offsetof(ResourceVolume, max_resources));
        type.AddField<std::int32_t>("min_spawned_volumes", offsetof(ResourceVolume, min_spawned_volumes));
        type.AddField<std::int32_t>("max_spawned_volumes", offsetof(ResourceVolume, max_spawned_volumes));
        type.AddField<std::int32_t>("required_discovery_lvl", offsetof(ResourceVolume, required_discovery_lvl));
        type.AddField<bool>("is_infinite", offsetof(ResourceVolume, is_infinite));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::RandomTreasure> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::RandomTreasure;
        RegisterDatabaseTypes(registry);
        type.AddField<UtfString>("blueprint", offsetof(RandomTreasure, blueprint));
        type.AddField<std::uint32_t>("min_spawned_count", offsetof(RandomTreasure, min_spawned_count));
        type.AddField<std::uint32_t>("max_spawned_count", offsetof(RandomTreasure, max_spawned_count));
        type.AddField<std::int32_t>("required_discovery_lvl", offsetof(RandomTreasure, required_discovery_lvl));
        type.AddField<Database>("database", offsetof(RandomTreasure, database));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::RandomLootContainer> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::RandomLootContainer;
        type.AddField<UtfString>("blueprint", offsetof(RandomLootContainer, blueprint));
        type.AddField<std::uint16_t>("required_count", offsetof(RandomLootContainer, required_count));
        type.AddField<float>("chance", offsetof(RandomLootContainer, chance));
        type.AddField<Marrowlance::WeaponRarity>("rarity", offsetof(RandomLootContainer, rarity))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::CreatureVolume> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CreatureVolume;
        type.AddField<float>("volume_spawn_ratio", offsetof(CreatureVolume, volume_spawn_ratio));
        type.AddField<UtfString>("creature_species", offsetof(CreatureVolume, creature_species));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::AmbientCreatureVolume> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::AmbientCreatureVolume;
        type.AddField<std::uint32_t>("max_count", offsetof(AmbientCreatureVolume, max_count));
        type.AddField<std::uint32_t>("spawn_rate", offsetof(AmbientCreatureVolume, spawn_rate));
        type.AddField<std::uint32_t>("search_to_spawn_radius", offsetof(AmbientCreatureVolume, search_to_spawn_radius));
        type.AddField<Vector<Marrowlance::CreatureVolume>>("species", offsetof(AmbientCreatureVolume, species));
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::TileSpawnRule> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::TileSpawnRule;
        type.AddField<float>("random_weight", offsetof(TileSpawnRule, random_weight));
        type.AddField<std::uint64_t>("min_instances", offsetof(TileSpawnRule, min_instances));
        type.AddField<std::uint64_t>("max_instances", offsetof(TileSpawnRule, max_instances));
        type.AddField<Optional<Marrowlance::TileCoord>>("tile_coord", offsetof(TileSpawnRule, tile_coord));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::WeaponRarity);
VANT_INSTANTIATE_TYPE(Marrowlance::MissionEndAction);
VANT_INSTANTIATE_TYPE(Marrowlance::TileCoord);
VANT_INSTANTIATE_TYPE(Marrowlance::ResourceVolume);
VANT_INSTANTIATE_TYPE(Marrowlance::RandomTreasure);
VANT_INSTANTIATE_TYPE(Marrowlance::RandomLootContainer);
VANT_INSTANTIATE_TYPE(Marrowlance::CreatureVolume);
VANT_INSTANTIATE_TYPE(Marrowlance::AmbientCreatureVolume);
VANT_INSTANTIATE_TYPE(Marrowlance::TileSpawnRule);

namespace Marrowlance {

bool SerializeEnumByName(Vant::Serializer& serializer, void* value, const char* name, const Vant::Field& field) {
    const Vant::Type& enumType = *field.GetType();
    const Vant::EnumInfo& names = enumType.GetEnumInfo();
    const Vant::Type& textType = *serializer.GetRegistry().GetType<Vant::UtfString>();
    if (!serializer.IsReading()) {
        Vant::UtfString text(names.FindNameByValue(value));
        serializer.SerializeValue(textType, name, &text);
        return true;
    }
    Vant::UtfString text;
    if (!serializer.SerializeValue(textType, name, &text))
        return true;
    if (const void* found = names.FindValueByName(text))
        std::memcpy(value, found, static_cast<std::size_t>(enumType.GetSize()));
    return true;
}

void RegisterMapDefinitionRecords(Vant::TypeRegistry& registry) {
    registry.GetType<ResourceVolume>();
    registry.GetType<RandomTreasure>();
    registry.GetType<RandomLootContainer>();
    registry.GetType<CreatureVolume>();
    registry.GetType<AmbientCreatureVolume>();
    registry.GetType<TileSpawnRule>();
}

} // namespace Marrowlance
