#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/lua/LuaEventValues.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "marrowlance/map/MapGenerator.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace MapGeneratorTest {

using Marrowlance::MapGenerator;
using Marrowlance::MissionDef;

Vant::SharedPtr<MissionDef> MakeMission(const char* name) {
    return Vant::MakeShared<MissionDef>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
}

// A one-cell tile of that name placed at the cell.
void PlaceTile(MapGenerator& generator, const char* name, Marrowlance::TileCoord cell) {
    Marrowlance::TileGrid& grid = generator.GetTileGrid();
    const auto index = static_cast<std::int32_t>(grid.permutations_vec.size());
    Marrowlance::TilePermutation permutation;
    permutation.regions = {index};
    permutation.tile = Vant::ResourceHandle<Marrowlance::TileDef>(Vant::StringHash(name));
    grid.permutations_vec.push_back(permutation);
    ASSERT_TRUE(grid.TryPlace(cell, grid.permutations_vec.back()));
}

// Same seed, same draws; a copy shares the mission and goes on with the sequence from where it was
// copied; a negative size gives an empty grid; the default generator is seeded from the clock.
TEST(MapGenerator, SeedMissionAndCopies) {
    const Vant::SharedPtr<MissionDef> mission = MakeMission("missions/a.mission");
    MapGenerator first(42, 3, mission);
    MapGenerator second(42, 3, mission);
    EXPECT_EQ(first.GetSeed(), 42u);
    EXPECT_EQ(first.GetMapSize(), 3);
    EXPECT_EQ(first.GetMission(), mission.get());
    EXPECT_EQ(first.GetWorld(), nullptr);
    EXPECT_EQ(first.GetTileGrid().tiles.size(), 9u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first.random.Next(), second.random.Next());

    const MapGenerator copy = first;
    EXPECT_EQ(copy.GetMission(), mission.get());
    EXPECT_EQ(mission.use_count(), 4);
    MapGenerator advanced = copy;
    EXPECT_EQ(advanced.random.Next(), first.random.Next());

    EXPECT_EQ(MapGenerator(1, -4, nullptr).GetMapSize(), 0);
    const MapGenerator clocked;
    EXPECT_EQ(clocked.GetSeed(), 0u);
    EXPECT_EQ(clocked.GetMapSize(), 0);
    Vant::Random clockless(0);
    Vant::Random clock = clocked.random;
    EXPECT_NE(clock.Next(), clockless.Next());
}

// A context keeps the generator it holds; a world made from the context has its own copy.
TEST(MapGenerator, ContextsHoldOneGenerator) {
    const Vant::SharedPtr<MissionDef> mission = MakeMission("missions/kept.mission");
    Vant::SingletonSet context;
    EXPECT_EQ(Marrowlance::FindMapGenerator(context), nullptr);
    MapGenerator& made = Marrowlance::GetOrCreateMapGenerator(context, 7, 2, mission);
    EXPECT_EQ(made.GetSeed(), 7u);
    EXPECT_EQ(made.GetMapSize(), 2);
    MapGenerator& kept = Marrowlance::GetOrCreateMapGenerator(context, 99, 5, nullptr);
    EXPECT_EQ(&kept, &made);
    EXPECT_EQ(kept.GetSeed(), 7u);
    EXPECT_EQ(kept.GetMission(), mission.get());
    EXPECT_EQ(context.size(), 1u);

    Vant::World world(Vant::UniquePtr<Vant::WorldCustomizer>(), context);
    MapGenerator* inWorld = Marrowlance::FindMapGenerator(world);
    ASSERT_NE(inWorld, nullptr);
    EXPECT_NE(inWorld, &made);
    EXPECT_EQ(inWorld->GetSeed(), 7u);
    EXPECT_EQ(inWorld->GetMission(), mission.get());
    Vant::World empty;
    EXPECT_EQ(Marrowlance::FindMapGenerator(empty), nullptr);
}

// The reflected record is what the context's copies and saves go through.
TEST(MapGenerator, ReflectedUnderItsNameWithItsFields) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Marrowlance::RegisterMapGeneratorTypes(registry);
    const Vant::Type* type = registry.FindType(Vant::MakeTypeHash("MapGenerator"));
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"generator_seed", "mission", "biome", "random", "terrain_materials", "tile_grid", "spawn_position"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_EQ(type->FindField("world"), nullptr);
    const Vant::Type* grid = registry.FindType(Vant::MakeTypeHash("TileGrid"));
    ASSERT_NE(grid, nullptr);
    for (const char* field : {"counter", "size", "tiles", "permutations_map", "permutations_vec", "free_coords"})
        EXPECT_NE(grid->FindField(field), nullptr) << field;
}

TEST(MapGenerator, TilePositionsAreTheFarCornersOfTheNamedTilesCells) {
    MapGenerator generator(1, 4, nullptr);
    PlaceTile(generator, "tiles/rock", {0, 0});
    PlaceTile(generator, "tiles/lake", {1, 0});
    PlaceTile(generator, "tiles/rock", {3, 2});
    const Vant::Vector<Vant::Math::Vector3> rocks = generator.GetTilePositions("tiles/rock");
    ASSERT_EQ(rocks.size(), 2u);
    EXPECT_FLOAT_EQ(rocks[0].x, -128.0f);
    EXPECT_FLOAT_EQ(rocks[0].y, 0.0f);
    EXPECT_FLOAT_EQ(rocks[0].z, -128.0f);
    EXPECT_FLOAT_EQ(rocks[1].x, 256.0f);
    EXPECT_FLOAT_EQ(rocks[1].z, 128.0f);
    EXPECT_TRUE(generator.GetTilePositions("tiles/sand").empty());
}

// The record starts from its defaults and takes each field the database holds; numbers of the other
// kind are converted, values that cannot be the field's are left out.
TEST(MapGenerator, ResourceVolumesFromDatabases) {
    struct Case {
        const char* what;
        void (*fill)(Vant::Database&);
        const char* resource;
        float minResources;
        std::int32_t minVolumes, maxVolumes, discovery;
        bool infinite;
    };
    const Case cases[] = {
        {"empty", [](Vant::Database&) {}, "", 0.0f, 1, 1, 0, false},
        {"min volumes only", [](Vant::Database& d) { d.SetInt("min_spawned_volumes", 3); }, "", 0.0f, 3, 1, 0, false},
        {"all",
         [](Vant::Database& d) {
             d.SetString("resource", "ore");
             d.SetFloat("min_resources", 2.5f);
             d.SetInt("max_spawned_volumes", 4);
             d.SetInt("required_discovery_lvl", 2);
             d.SetInt("is_infinite", 1);
         },
         "ore", 2.5f, 1, 4, 2, true},
        {"other kinds",
         [](Vant::Database& d) {
             d.SetFloat("min_spawned_volumes", 2.9f);
             d.SetInt("min_resources", 6);
         },
         "", 6.0f, 2, 1, 0, false},
        {"unfit values",
         [](Vant::Database& d) {
             d.SetFloat("min_spawned_volumes", std::numeric_limits<float>::quiet_NaN());
             d.SetFloat("max_spawned_volumes", 1.0e12f);
             d.SetString("required_discovery_lvl", "high");
             d.SetInt("resource", 5);
         },
         "", 0.0f, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vant::Database database;
        c.fill(database);
        const Marrowlance::ResourceVolume volume = Marrowlance::ReadResourceVolume(database);
        EXPECT_EQ(volume.resource, Vant::UtfString(c.resource));
        EXPECT_EQ(volume.min_resources, c.minResources);
        EXPECT_EQ(volume.max_resources, 0.0f);
        EXPECT_EQ(volume.min_spawned_volumes, c.minVolumes);
        EXPECT_EQ(volume.max_spawned_volumes, c.maxVolumes);
        EXPECT_EQ(volume.required_discovery_lvl, c.discovery);
        EXPECT_EQ(volume.is_infinite, c.infinite);
    }
}

// What the map utilities were handed last.
struct MapUtilityCalls {
    static inline int selects = 0;
    static inline int spawns = 0;
    static inline Vant::Random* random = nullptr;
    static inline Marrowlance::ResourceVolume volume;
    static inline std::uint32_t entity = 0;
    static inline float factor = 0.0f;

    static Vant::Entity Select(Vant::World&, const MissionDef&, Vant::Random& generator) {
        ++selects;
        random = &generator;
        generator.Next();
        return Vant::Entity(40 + selects);
    }
    static void Spawn(Vant::Random& generator, const Marrowlance::ResourceVolume& spawned, Vant::World&,
                      Vant::Entity at, float scale) {
        ++spawns;
        random = &generator;
        volume = spawned;
        entity = at.GetHandle();
        factor = scale;
    }
};

// Installs the recording utilities for one test and takes them away again.
struct RecordedMapUtilities {
    RecordedMapUtilities() {
        MapUtilityCalls::selects = 0;
        MapUtilityCalls::spawns = 0;
        MapUtilityCalls::random = nullptr;
        Marrowlance::MapUtilityOperations operations;
        operations.selectStartSpawnPoint = &MapUtilityCalls::Select;
        operations.spawnResourceVolume = &MapUtilityCalls::Spawn;
        Marrowlance::SetMapUtilityOperations(operations);
    }
    ~RecordedMapUtilities() { Marrowlance::SetMapUtilityOperations(Marrowlance::MapUtilityOperations()); }
};

// Without a world or mission, or before the map utilities are installed, nothing is chosen or spawned.
TEST(MapGenerator, SpawningNeedsTheWorldTheMissionAndTheUtilities) {
    Vant::World world;
    MapGenerator generator(5, 1, MakeMission("missions/spawn.mission"));
    EXPECT_FALSE(generator.SelectSpawnPoint().IsValid());
    generator.SetWorld(&world);
    EXPECT_FALSE(generator.SelectSpawnPoint().IsValid()) << "no utilities installed";
    RecordedMapUtilities recorded;
    MapGenerator missionless(5, 1, nullptr);
    missionless.SetWorld(&world);
    EXPECT_FALSE(missionless.SelectSpawnPoint().IsValid());
    missionless.SetWorld(nullptr);
    missionless.SpawnResourceVolume(Vant::Entity(3), Vant::Database());
    EXPECT_EQ(MapUtilityCalls::selects, 0);
    EXPECT_EQ(MapUtilityCalls::spawns, 0);
    EXPECT_EQ(generator.SelectSpawnPoint().GetHandle(), 41u);
    EXPECT_EQ(MapUtilityCalls::random, &generator.random) << "the generator's own random source";
}

// The script class: the text form, the tile positions as a table of {x, y, z}, and the spawning
// operations reaching the map utilities with the generator's random source.
TEST(MapGenerator, ScriptsReachTheWorldsGenerator) {
    LuaSystemTestSupport::LuaWorld lua;
    MapGenerator generator(9, 2, MakeMission("missions/lua.mission"));
    generator.SetWorld(&lua.world);
    PlaceTile(generator, "tiles/crater", {1, 1});
    Marrowlance::SetMapGeneratorLuaGlobal(lua.state(), &generator);
    RecordedMapUtilities recorded;
    Vant::Database database;
    database.SetInt("min_spawned_volumes", 3);
    database.SetString("resource", "ore");
    Vant::PushLuaEventValue(lua.state(), &database);
    lua_setglobal(lua.state(), "db");
    const Vant::Random before = generator.random;

    ASSERT_TRUE(lua.Run(R"(
text = tostring(MapGenerator)
positions = MapGenerator:GetTilePositions("tiles/crater")
none = #MapGenerator:GetTilePositions("tiles/none")
first = MapGenerator:SelectSpawnPoint()
second = MapGenerator:SelectSpawnPoint()
MapGenerator:SpawnResourceVolume(second, db)
)")) << lua_tostring(lua.state(), -1);
    lua_getglobal(lua.state(), "text");
    const std::string text = lua_tostring(lua.state(), -1);
    lua_pop(lua.state(), 1);
    EXPECT_EQ(text.rfind("MapGenerator:", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("MapGenerator:").size());
    ASSERT_TRUE(lua.Run("assert(#positions == 1 and positions[1].x == 128 and positions[1].y == 0 and "
                        "positions[1].z == 128 and none == 0 and first == 41 and second == 42)"));

    EXPECT_EQ(MapUtilityCalls::selects, 2);
    EXPECT_EQ(MapUtilityCalls::spawns, 1);
    EXPECT_EQ(MapUtilityCalls::random, &generator.random);
    EXPECT_EQ(MapUtilityCalls::entity, 42u);
    EXPECT_EQ(MapUtilityCalls::factor, 1.0f);
    EXPECT_EQ(MapUtilityCalls::volume.resource, Vant::UtfString("ore"));
    EXPECT_EQ(MapUtilityCalls::volume.min_spawned_volumes, 3);
    EXPECT_EQ(MapUtilityCalls::volume.max_spawned_volumes, 1);
    Vant::Random expected = before;
    expected.Next();
    expected.Next();
    EXPECT_EQ(generator.random.Next(), expected.Next()) << "each choice drew from the generator";

    // A nil database spawns the defaults; the global can be taken away again.
    ASSERT_TRUE(lua.Run("MapGenerator:SpawnResourceVolume(7, nil)"));
    EXPECT_EQ(MapUtilityCalls::volume.resource, Vant::UtfString(""));
    EXPECT_EQ(MapUtilityCalls::volume.min_spawned_volumes, 1);
    Marrowlance::SetMapGeneratorLuaGlobal(lua.state(), nullptr);
    ASSERT_TRUE(lua.Run("assert(MapGenerator == nil)"));
}

} // namespace MapGeneratorTest
