#include "marrowlance/entity/mission/MissionDef.h"

#include <cstddef>
#include <string>

#include "marrowlance/entity/mission/BiomeDef.h"
#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace MissionDefText {

using Vant::Serializer;
using Vant::UtfString;

Vant::TextSerializer* AsText(Serializer& serializer) {
    if (serializer.GetTypeHash() != Vant::MakeTypeHash("TextSerializer"))
        return nullptr;
    return static_cast<Vant::TextSerializer*>(&serializer);
}

// Other serializers carry the field as its reflected container.
template <class Container> bool SerializeWhole(Serializer& serializer, void* value, const char* name) {
    const Vant::Type& type = *serializer.GetRegistry().GetType<Container>();
    serializer.SerializeValue(type, name, value);
    return true;
}

// Reads every child of the field's block: `readChild(key)` with the child's key copied.
template <class ReadChild> void ReadChildren(Vant::TextSerializer& text, const char* name, ReadChild readChild) {
    if (!text.BeginScope(name))
        return;
    while (const char* peeked = text.PeekChildKey()) {
        const std::string key(peeked);
        readChild(key);
    }
    text.EndScope(name);
}

// A block whose children's keys are the names; their values mean nothing.
bool SerializeSourceTiles(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    using Names = Vant::Vector<UtfString>;
    Vant::TextSerializer* text = AsText(serializer);
    if (!text)
        return SerializeWhole<Names>(serializer, value, name);
    auto& names = *static_cast<Names*>(value);
    const Vant::Type& textType = *serializer.GetRegistry().GetType<UtfString>();
    if (!serializer.IsReading()) {
        serializer.BeginScope(name);
        for (UtfString& tile : names) {
            UtfString empty;
            serializer.SerializeValue(textType, tile.c_str(), &empty);
        }
        serializer.EndScope(name);
        return true;
    }
    if (!text->BeginScope(name))
        return true;
    names.clear();
    while (const char* peeked = text->PeekChildKey()) {
        const std::string key(peeked);
        if (!text->SkipValue(key.c_str()))
            throw Vant::SerializeException(("source_tiles: the tile " + key + " cannot be read").c_str());
        names.push_back(UtfString(key.c_str()));
    }
    text->EndScope(name);
    return true;
}

// A block of one child per entry, named by its key. `keepFirst`: a key met again keeps the value
// read first; otherwise the later one replaces it.
template <class Map> bool SerializeKeyedBlock(Serializer& serializer, void* value, const char* name, bool keepFirst) {
    Vant::TextSerializer* text = AsText(serializer);
    if (!text)
        return SerializeWhole<Map>(serializer, value, name);
    auto& map = *static_cast<Map*>(value);
    using Value = typename Map::mapped_type;
    const Vant::Type& valueType = *serializer.GetRegistry().GetType<Value>();
    if (!serializer.IsReading()) {
        serializer.BeginScope(name);
        for (auto& entry : map)
            serializer.SerializeValue(valueType, entry.first.c_str(), &entry.second);
        serializer.EndScope(name);
        return true;
    }
    if (!text->BeginScope(name))
        return true;
    map.clear();
    while (const char* peeked = text->PeekChildKey()) {
        const std::string key(peeked);
        Value read{};
        if (!text->SerializeValue(valueType, key.c_str(), &read))
            throw Vant::SerializeException((std::string(name) + ": the entry " + key + " cannot be read").c_str());
        const UtfString mapKey(key.c_str());
        if (keepFirst && map.find(mapKey) != map.end())
            continue;
        map[mapKey] = std::move(read);
    }
    text->EndScope(name);
    return true;
}

bool SerializeTileSpawnRules(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    return SerializeKeyedBlock<Vant::FlatMap<UtfString, Marrowlance::TileSpawnRule>>(serializer, value, name, false);
}

bool SerializeCreatureVolumesSpecies(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    return SerializeKeyedBlock<Vant::FlatMap<UtfString, Vant::Vector<Marrowlance::CreatureVolume>>>(serializer, value,
                                                                                                    name, true);
}

bool SerializeAmbientCreatureSpecies(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    return SerializeKeyedBlock<Vant::FlatMap<UtfString, Marrowlance::AmbientCreatureVolume>>(serializer, value, name,
                                                                                             true);
}

// One text: the names joined by ","; empty items are dropped when read.
bool SerializeBiomeResources(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    auto& names = *static_cast<Vant::Vector<UtfString>*>(value);
    const Vant::Type& textType = *serializer.GetRegistry().GetType<UtfString>();
    UtfString joined;
    if (!serializer.IsReading()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            joined += (i ? "," : "") + names[i];
        serializer.SerializeValue(textType, name, &joined);
        return true;
    }
    if (!serializer.SerializeValue(textType, name, &joined))
        return true;
    names.clear();
    const std::string all(joined.c_str(), joined.size());
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        if (end > start)
            names.push_back(UtfString(all.substr(start, end - start).c_str()));
        start = end + 1;
    }
    return true;
}

} // namespace MissionDefText

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::MissionDef> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::MissionDef;
        RegisterDatabaseTypes(registry);
        Marrowlance::RegisterMapDefinitionRecords(registry);
        type.AddField<UtfString>("script", offsetof(MissionDef, script));
        type.AddField<Database>("script_database", offsetof(MissionDef, script_database));
        type.AddField<UtfString>("localization_id", offsetof(MissionDef, localization_id));
        type.AddField<std::int32_t>("map_size", offsetof(MissionDef, map_size));
        type.AddField<UtfString>("logic", offsetof(MissionDef, logic));
        type.AddField<Vector<Marrowlance::ResourceVolume>>("random_resources", offsetof(MissionDef, random_resources));
        type.AddField<Vector<Marrowlance::ResourceVolume>>("starting_resources",
                                                           offsetof(MissionDef, starting_resources));
        type.AddField<Vector<Marrowlance::RandomTreasure>>("random_treasures", offsetof(MissionDef, random_treasures));
        type.AddField<Vector<Marrowlance::RandomLootContainer>>("random_loot_container",
                                                                offsetof(MissionDef, random_loot_container));
        type.AddField<float>("min_starting_distance", offsetof(MissionDef, min_starting_distance));
        type.AddField<float>("max_starting_distance", offsetof(MissionDef, max_starting_distance));
        type.AddField<float>("min_treasure_distance", offsetof(MissionDef, min_treasure_distance));
        type.AddField<float>("min_loot_container_distance", offsetof(MissionDef, min_loot_container_distance));
        type.AddField<std::uint8_t>("min_loot_container_count", offsetof(MissionDef, min_loot_container_count));
        type.AddField<std::uint8_t>("max_loot_container_count", offsetof(MissionDef, max_loot_container_count));
        type.AddField<float>("min_loot_container_spawn_distance",
                             offsetof(MissionDef, min_loot_container_spawn_distance));
        type.AddField<std::uint64_t>("map_generator_seed", offsetof(MissionDef, map_generator_seed));
        type.AddField<UtfString>("description", offsetof(MissionDef, description));
        type.AddField<UtfString>("preview_material", offsetof(MissionDef, preview_material));
        type.AddField<float>("gravity_scale", offsetof(MissionDef, gravity_scale));
        type.AddField<UtfString>("biomes", offsetof(MissionDef, biomes));
        type.AddField<Vector<UtfString>>("source_tiles", offsetof(MissionDef, source_tiles))
            .SetCustomSerializer(&MissionDefText::SerializeSourceTiles);
        type.AddField<FlatMap<UtfString, Marrowlance::TileSpawnRule>>("tile_spawn_rules",
                                                                      offsetof(MissionDef, tile_spawn_rules))
            .SetCustomSerializer(&MissionDefText::SerializeTileSpawnRules);
        type.AddField<Marrowlance::MissionEndAction>("failed_action", offsetof(MissionDef, failed_action))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
        type.AddField<Marrowlance::MissionEndAction>("success_action", offsetof(MissionDef, success_action))
            .SetCustomSerializer(&Marrowlance::SerializeEnumByName);
        type.AddField<float>("threat", offsetof(MissionDef, threat));
        type.AddField<float>("creature_volumes_respawn_time_factor",
                             offsetof(MissionDef, creature_volumes_respawn_time_factor));
        type.AddField<float>("creature_volumes_min_distance", offsetof(MissionDef, creature_volumes_min_distance));
        type.AddField<float>("creature_volumes_density", offsetof(MissionDef, creature_volumes_density));
        type.AddField<FlatMap<UtfString, Vector<Marrowlance::CreatureVolume>>>(
                "creature_volumes_species", offsetof(MissionDef, creature_volumes_species))
            .SetCustomSerializer(&MissionDefText::SerializeCreatureVolumesSpecies);
        type.AddField<FlatMap<UtfString, Marrowlance::AmbientCreatureVolume>>(
                "ambient_creature_species", offsetof(MissionDef, ambient_creature_species))
            .SetCustomSerializer(&MissionDefText::SerializeAmbientCreatureSpecies);
    }
};

template <> struct Vant::TypeBuildHooks<Marrowlance::BiomeDef> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::BiomeDef;
        RegisterEntityTemplateTypes(registry);
        type.AddField<UnorderedMap<UtfString, Vector<UtfString>>>("base_materials", offsetof(BiomeDef, base_materials));
        type.AddField<EntityTemplate>("root_template", offsetof(BiomeDef, root_template));
        type.AddField<Vector<UtfString>>("resources", offsetof(BiomeDef, resources))
            .SetCustomSerializer(&MissionDefText::SerializeBiomeResources);
        type.AddField<UtfString>("default_liquid_resource", offsetof(BiomeDef, default_liquid_resource));
        type.AddField<UtfString>("icon", offsetof(BiomeDef, icon));
        type.AddField<UtfString>("icon_with_outpost", offsetof(BiomeDef, icon_with_outpost));
        type.AddField<UtfString>("loading", offsetof(BiomeDef, loading));
        type.AddField<UtfString>("loading_with_outpost", offsetof(BiomeDef, loading_with_outpost));
        type.AddField<UtfString>("override_terrain_type", offsetof(BiomeDef, override_terrain_type));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::MissionDef);
VANT_INSTANTIATE_TYPE(Marrowlance::BiomeDef);

namespace Marrowlance {

MissionDef::MissionDef(Vant::UtfStringView name) : ResourceImpl(name) {}
MissionDef::~MissionDef() = default;

BiomeDef::BiomeDef(Vant::UtfStringView name) : ResourceImpl(name) {}
BiomeDef::~BiomeDef() = default;

} // namespace Marrowlance
