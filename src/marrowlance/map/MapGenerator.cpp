#include "marrowlance/map/MapGenerator.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/vant/entity/World.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/CompositeTypeHooks.h"
#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/resource/ResourceSerialization.h"
#include "vuz/vant/serialization/RandomSerialization.h"

namespace Marrowlance {

namespace {

constexpr float kMapCellSize = 128.0f;

MapUtilityOperations& MapUtilities() {
    static MapUtilityOperations operations;
    return operations;
}

std::uint64_t MapGeneratorClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// A number of either kind as an int; false for a value that is no number or lies outside the range.
bool MapDatabaseInt(const Vant::Database& database, const char* key, std::int32_t& out) {
    if (database.HasInt(key)) {
        out = database.GetInt(key);
        return true;
    }
    if (!database.HasFloat(key))
        return false;
    const float value = database.GetFloat(key);
    if (!std::isfinite(value) || value < -2147483648.0f || value >= 2147483648.0f)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool MapDatabaseFloat(const Vant::Database& database, const char* key, float& out) {
    if (database.HasFloat(key)) {
        out = database.GetFloat(key);
        return true;
    }
    if (!database.HasInt(key))
        return false;
    out = static_cast<float>(database.GetInt(key));
    return true;
}

// Each reflected field of the record, by name, from a database value of its kind.
void ReadMapRecordFields(const Vant::Type& type, void* record, const Vant::Database& database) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    const Vant::Type* intType = registry.GetType<std::int32_t>();
    const Vant::Type* floatType = registry.GetType<float>();
    const Vant::Type* boolType = registry.GetType<bool>();
    const Vant::Type* textType = registry.GetType<Vant::UtfString>();
    for (const Vant::FieldTableEntry& entry : type.GetFields()) {
        const Vant::Field& field = entry.field;
        const char* key = field.GetName();
        void* value = field.GetValuePtr(record);
        std::int32_t number = 0;
        if (field.GetType() == intType) {
            if (MapDatabaseInt(database, key, number))
                *static_cast<std::int32_t*>(value) = number;
        } else if (field.GetType() == floatType) {
            MapDatabaseFloat(database, key, *static_cast<float*>(value));
        } else if (field.GetType() == boolType) {
            if (MapDatabaseInt(database, key, number))
                *static_cast<bool*>(value) = number != 0;
        } else if (field.GetType() == textType) {
            if (database.HasString(key))
                *static_cast<Vant::UtfString*>(value) = database.GetString(key);
        }
    }
}

} // namespace

MapGenerator::MapGenerator() : MapGenerator(0, 0, Vant::SharedPtr<MissionDef>()) {
    random.SetSeed(MapGeneratorClockSeed());
}

MapGenerator::MapGenerator(std::uint64_t seed, std::int32_t mapSize, const Vant::SharedPtr<MissionDef>& missionDef)
    : generator_seed(seed), mission(missionDef), random(seed),
      tile_grid(static_cast<std::uint64_t>(mapSize < 0 ? 0 : mapSize)) {}

Vant::Vector<Vant::Math::Vector3> MapGenerator::GetTilePositions(Vant::UtfStringView tileName) const {
    Vant::Vector<Vant::Math::Vector3> positions;
    const Vant::StringHash wanted(tileName);
    const std::uint64_t side = tile_grid.size;
    const float origin = static_cast<float>(side) * kMapCellSize * 0.5f;
    for (std::uint64_t y = 0; y < side; ++y) {
        for (std::uint64_t x = 0; x < side; ++x) {
            const TileCoord cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            const TilePermutation* placed = tile_grid.GetPermutation(tile_grid.GetTileInfo(cell).permutation);
            if (!placed || placed->tile.GetNameHash() != wanted)
                continue;
            positions.push_back(Vant::Math::Vector3(static_cast<float>(x) * kMapCellSize - origin + kMapCellSize, 0.0f,
                                                    static_cast<float>(y) * kMapCellSize - origin + kMapCellSize));
        }
    }
    return positions;
}

Vant::Entity MapGenerator::SelectSpawnPoint() {
    const MapUtilityOperations& operations = MapUtilities();
    if (!world || !mission.Get() || !operations.selectStartSpawnPoint)
        return Vant::Entity();
    return operations.selectStartSpawnPoint(*world, *mission.Get(), random);
}

void MapGenerator::SpawnResourceVolume(Vant::Entity entity, const Vant::Database& database) {
    const ResourceVolume volume = ReadResourceVolume(database);
    const MapUtilityOperations& operations = MapUtilities();
    if (world && operations.spawnResourceVolume)
        operations.spawnResourceVolume(random, volume, *world, entity, 1.0f);
}

void SetMapUtilityOperations(const MapUtilityOperations& operations) { MapUtilities() = operations; }

const MapUtilityOperations& GetMapUtilityOperations() { return MapUtilities(); }

ResourceVolume ReadResourceVolume(const Vant::Database& database) {
    ResourceVolume volume;
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    RegisterMapDefinitionRecords(registry);
    ReadMapRecordFields(*registry.GetType<ResourceVolume>(), &volume, database);
    return volume;
}

MapGenerator* FindMapGenerator(Vant::SingletonSet& context) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    RegisterMapGeneratorTypes(registry);
    // Holders compare by type hash alone: an empty one finds the filed instance.
    Vant::TypeInstanceHolder key;
    key.Adopt(*registry.GetType<MapGenerator>(), nullptr);
    const auto found = context.find(key);
    return found != context.end() && !found->IsEmpty() ? static_cast<MapGenerator*>(found->GetData()) : nullptr;
}

MapGenerator* FindMapGenerator(Vant::World& world) { return FindMapGenerator(world.GetEcs().GetSingletons().set); }

MapGenerator& GetOrCreateMapGenerator(Vant::SingletonSet& context, std::uint64_t seed, std::int32_t mapSize,
                                      const Vant::SharedPtr<MissionDef>& mission) {
    if (MapGenerator* existing = FindMapGenerator(context))
        return *existing;
    Vant::TypeInstanceHolder holder(*Vant::TypeRegistry::GetInstance()->GetType<MapGenerator>());
    // An empty holder of the type may sit in the set; the new one takes its place.
    context.erase(holder);
    auto inserted = context.insert(std::move(holder)).first;
    MapGenerator& generator = *static_cast<MapGenerator*>(inserted->GetData());
    generator = MapGenerator(seed, mapSize, mission);
    return generator;
}

} // namespace Marrowlance

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::MapGenerator> {
    static void Extend(Type& type, TypeRegistry& registry) {
        using Marrowlance::MapGenerator;
        RegisterRandomType(registry);
        Marrowlance::RegisterTileGridTypes(registry);
        RegisterResourceHolderType<Marrowlance::MissionDefHolder, Marrowlance::MissionDef>(registry);
        RegisterResourceHolderType<Marrowlance::BiomeDefHolder, Marrowlance::BiomeDef>(registry);
        type.AddField<std::uint64_t>("generator_seed", offsetof(MapGenerator, generator_seed));
        type.AddField<Marrowlance::MissionDefHolder>("mission", offsetof(MapGenerator, mission));
        type.AddField<Marrowlance::BiomeDefHolder>("biome", offsetof(MapGenerator, biome));
        type.AddField<Random>("random", offsetof(MapGenerator, random));
        type.AddField<Vector<Vector<StringHash>>>("terrain_materials", offsetof(MapGenerator, terrain_materials));
        type.AddField<Marrowlance::TileGrid>("tile_grid", offsetof(MapGenerator, tile_grid));
        type.AddField<Math::Vector3>("spawn_position", offsetof(MapGenerator, spawn_position));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::MissionDefHolder);
VANT_INSTANTIATE_TYPE(Marrowlance::BiomeDefHolder);
VANT_INSTANTIATE_TYPE(Marrowlance::MapGenerator);

namespace Marrowlance {

void RegisterMapGeneratorTypes(Vant::TypeRegistry& registry) { registry.GetType<MapGenerator>(); }

} // namespace Marrowlance
