#pragma once

#include <cstdint>

#include "engine/vant/entity/SingletonSet.h"
#include "marrowlance/entity/mission/BiomeDef.h"
#include "marrowlance/entity/mission/MissionDef.h"
#include "marrowlance/map/TileGrid.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceHolderBase.h"

struct lua_State;

namespace Vant {
class Database;
class World;
} // namespace Vant

namespace Marrowlance {

// A record's reference to a mission definition; copies share it.
struct MissionDefHolder : Vant::ResourceHolderBase {
    using ResourceHolderBase::ResourceHolderBase;
    MissionDef* Get() const { return static_cast<MissionDef*>(m_resource.get()); }
};

// A record's reference to a biome definition; copies share it.
struct BiomeDefHolder : Vant::ResourceHolderBase {
    using ResourceHolderBase::ResourceHolderBase;
    BiomeDef* Get() const { return static_cast<BiomeDef*>(m_resource.get()); }
};

// The state of one map generation, kept in its world's table of world-wide objects: the seed, the
// mission, the generator every random draw of the generation comes from, the tile grid the layout
// fills and what the later steps record. Reflected as "MapGenerator".
class MapGenerator {
public:
    // Seed 0, size 0 and no mission; the generator is seeded from the calendar time in seconds.
    MapGenerator();
    // `mapSize` tiles on a side (below 0 counts as 0); the generator is seeded with `seed`.
    MapGenerator(std::uint64_t seed, std::int32_t mapSize, const Vant::SharedPtr<MissionDef>& missionDef);

    std::uint64_t GetSeed() const { return generator_seed; }
    std::int32_t GetMapSize() const { return static_cast<std::int32_t>(tile_grid.size); }
    MissionDef* GetMission() const { return mission.Get(); }
    TileGrid& GetTileGrid() { return tile_grid; }
    const TileGrid& GetTileGrid() const { return tile_grid; }
    const Vant::Math::Vector3& GetSpawnPosition() const { return spawn_position; }
    Vant::World* GetWorld() const { return world; }
    void SetWorld(Vant::World* generated) { world = generated; }

    // One position per occupied cell whose tile has that name, rows from the lowest: the cell's
    // corner of larger x and z, on a map of 128-unit cells centred on the origin.
    Vant::Vector<Vant::Math::Vector3> GetTilePositions(Vant::UtfStringView tileName) const;
    // The map utilities' choice of the player's start point; the invalid entity without a world,
    // a mission or a candidate.
    Vant::Entity SelectSpawnPoint();
    // A default resource volume with the fields the database names, spawned at the entity by the
    // map utilities with the factor 1.
    void SpawnResourceVolume(Vant::Entity entity, const Vant::Database& database);

    // Not reflected.
    Vant::World* world = nullptr;
    std::uint64_t generator_seed = 0;
    MissionDefHolder mission;
    BiomeDefHolder biome;
    Vant::Random random;
    Vant::Vector<Vant::Vector<Vant::StringHash>> terrain_materials;
    TileGrid tile_grid;
    Vant::Math::Vector3 spawn_position;
    Vant::UnorderedMap<Vant::TypeHash, Vant::Vector<Vant::IdString>> precached_resources;
};

// What the generator hands to the map utilities. Until the map code that places start points and
// resource volumes installs them, no start point is found and no volume is spawned.
struct MapUtilityOperations {
    Vant::Entity (*selectStartSpawnPoint)(Vant::World& world, const MissionDef& mission,
                                          Vant::Random& random) = nullptr;
    void (*spawnResourceVolume)(Vant::Random& random, const ResourceVolume& volume, Vant::World& world,
                                Vant::Entity entity, float factor) = nullptr;
};
void SetMapUtilityOperations(const MapUtilityOperations& operations);
const MapUtilityOperations& GetMapUtilityOperations();

// The resource volume record a database describes: the defaults, with every field the database holds
// under the field's name taken from it. A number of the other kind is converted; a value that does
// not fit the field is not taken.
ResourceVolume ReadResourceVolume(const Vant::Database& database);

// The world's generator, or null.
MapGenerator* FindMapGenerator(Vant::World& world);
MapGenerator* FindMapGenerator(Vant::SingletonSet& context);
// The context's generator; one made from (seed, size, mission) when the context has none.
MapGenerator& GetOrCreateMapGenerator(Vant::SingletonSet& context, std::uint64_t seed, std::int32_t mapSize,
                                      const Vant::SharedPtr<MissionDef>& mission);

// Binds the world's generator in the Lua state as the global "MapGenerator" (nil for none).
void SetMapGeneratorLuaGlobal(lua_State* state, MapGenerator* generator);

// Files the generator, its holders and the grid records; safe to call again.
void RegisterMapGeneratorTypes(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::MissionDefHolder);
VANT_EXTERN_TYPE(Marrowlance::BiomeDefHolder);
VANT_EXTERN_TYPE(Marrowlance::MapGenerator);
