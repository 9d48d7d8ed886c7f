#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "marrowlance/entity/units/CreatureSpeciesDB.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace CreatureSpeciesDBTest {

using Marrowlance::CreatureSpecies;
using Marrowlance::CreatureSpeciesDB;

// A resource manager that knows the blueprints "units/bitrid" and "units/bitrid_big".
class CreatureSpeciesFile : public ::testing::Test {
protected:
    void SetUp() override {
        auto* plugin = static_cast<Vant::EntityBlueprintResourcePlugin*>(
            m_manager.AddPlugin(Vant::MakeUnique<Vant::EntityBlueprintResourcePlugin>(Vant::GetAllocatorCore())));
        plugin->GetOrCreateBlueprint("units/bitrid");
        plugin->GetOrCreateBlueprint("units/bitrid_big");
        m_previous = Vant::ResourceManager::GetInstance();
        Vant::ResourceManager::SetInstance(&m_manager);
    }
    void TearDown() override { Vant::ResourceManager::SetInstance(m_previous); }

    static void Read(CreatureSpeciesDB& db, const std::string& text) {
        Vant::MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        db.Read(stream);
    }

    static std::string Creature(const char* blueprint, const char* extra = "") {
        return std::string("\t\tCreature\n\t\t{\n\t\t\tblueprint \"") + blueprint + "\"\n" + extra + "\t\t}\n";
    }

    static std::string Species(const char* name, const std::string& fields, const std::string& creatures) {
        return std::string("CreatureSpecies\n{\n\tspecies_name \"") + name + "\"\n" + fields + "\tcreatures\n\t{\n" +
               creatures + "\t}\n}\n";
    }

    Vant::ResourceManager m_manager;
    Vant::ResourceManager* m_previous = nullptr;
};

TEST_F(CreatureSpeciesFile, ReadsRecordsWithTheirCreaturesAndDerivedRange) {
    CreatureSpeciesDB db;
    Read(db, Species("bitrid", "\tvolume_aggressive_distance 30\n\tvolume_respawn_time 2.5\n",
                     Creature("units/bitrid", "\t\t\tmin_difficulty_factor 0.5\n\t\t\tmax_difficulty_factor 2\n") +
                         Creature("units/bitrid_big", "\t\t\tmin_difficulty_factor 1.5\n"
                                                      "\t\t\tvolume_spawn_proximity_factor 0.25\n")) +
                 Species("mothray", "\tvolume_non_aggressive_distance 12\n", ""));

    ASSERT_EQ(db.GetCount(), 2u);
    ASSERT_TRUE(db.Has("bitrid"));
    const CreatureSpecies bitrid = db.Get("bitrid");
    EXPECT_EQ(bitrid.species_name, "bitrid");
    EXPECT_FLOAT_EQ(bitrid.volume_aggressive_distance, 30.0f);
    EXPECT_FLOAT_EQ(bitrid.volume_respawn_time, 2.5f);
    ASSERT_EQ(bitrid.creatures.size(), 2u);
    EXPECT_EQ(bitrid.creatures[0].blueprint.GetNameHash(), Vant::StringHash("units/bitrid"));
    EXPECT_EQ(bitrid.creatures[1].blueprint.GetNameHash(), Vant::StringHash("units/bitrid_big"));
    EXPECT_FLOAT_EQ(bitrid.creatures[1].volume_spawn_proximity_factor, 0.25f);
    EXPECT_FLOAT_EQ(bitrid.creatures[1].max_difficulty_factor, std::numeric_limits<float>::max()) << "default";
    EXPECT_FLOAT_EQ(bitrid.species_min_difficulty_factor, 0.5f);
    EXPECT_FLOAT_EQ(bitrid.species_max_difficulty_factor, std::numeric_limits<float>::max());

    // No creatures: the range keeps its start values (the smallest normal float, not the lowest).
    const CreatureSpecies mothray = db.Get("mothray");
    EXPECT_FLOAT_EQ(mothray.volume_non_aggressive_distance, 12.0f);
    EXPECT_TRUE(mothray.creatures.empty());
    EXPECT_EQ(mothray.species_min_difficulty_factor, std::numeric_limits<float>::max());
    EXPECT_EQ(mothray.species_max_difficulty_factor, std::numeric_limits<float>::min());
    EXPECT_FALSE(db.Has("zorant"));
}

// The first record of a name wins; creatures without a known blueprint leave, but still count
// for the range.
TEST_F(CreatureSpeciesFile, FirstRecordOfANameWinsAndUnknownBlueprintsAreDropped) {
    CreatureSpeciesDB db;
    Read(db,
         Species("bitrid", "\tvolume_aggressive_distance 1\n",
                 Creature("units/bitrid", "\t\t\tmin_difficulty_factor 1\n") +
                     Creature("", "\t\t\tmin_difficulty_factor 0.1\n") +
                     Creature("units/not_there", "\t\t\tmax_difficulty_factor 9\n\t\t\tmin_difficulty_factor 1\n")) +
             Species("bitrid", "\tvolume_aggressive_distance 2\n", Creature("units/bitrid_big")));
    ASSERT_EQ(db.GetCount(), 1u);
    const CreatureSpecies bitrid = db.Get("bitrid");
    EXPECT_FLOAT_EQ(bitrid.volume_aggressive_distance, 1.0f);
    ASSERT_EQ(bitrid.creatures.size(), 1u);
    EXPECT_EQ(bitrid.creatures[0].blueprint.GetNameHash(), Vant::StringHash("units/bitrid"));
    EXPECT_FLOAT_EQ(bitrid.species_min_difficulty_factor, 0.1f);
    EXPECT_FLOAT_EQ(bitrid.species_max_difficulty_factor, std::numeric_limits<float>::max());
}

// Every read replaces the whole table; text that is no record ends the read without hanging.
TEST_F(CreatureSpeciesFile, ReadingAgainReplacesTheTable) {
    CreatureSpeciesDB db;
    Read(db, Species("bitrid", "", Creature("units/bitrid")) + Species("mothray", "", ""));
    ASSERT_TRUE(db.Has("mothray"));
    Read(db, Species("bitrid", "", Creature("units/bitrid")));
    EXPECT_FALSE(db.Has("mothray"));
    EXPECT_TRUE(db.Has("bitrid"));

    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another block", "Something\n{\n\tspecies_name \"x\"\n}\n"},
        {"unclosed block", "CreatureSpecies\n{\n\tspecies_name \"bitrid\"\n"},
        {"not key/value text", "}}}{{{ \"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureSpeciesDB other;
        Read(other, c.text); // returns
        EXPECT_FALSE(other.Has("x"));
    }
}

// Lookups on other threads while the table is read again see either table, whole.
TEST_F(CreatureSpeciesFile, LookupsDuringARereadSeeAWholeTable) {
    CreatureSpeciesDB db;
    const std::string two = Species("bitrid", "", Creature("units/bitrid") + Creature("units/bitrid_big"));
    const std::string one = Species("bitrid", "", Creature("units/bitrid"));
    Read(db, two);
    std::atomic<bool> done{false};
    std::atomic<int> odd{0};
    std::thread reader([&] {
        while (!done.load()) {
            const std::size_t count = db.Get("bitrid").creatures.size();
            if (count != 1 && count != 2)
                odd.fetch_add(1);
        }
    });
    for (int i = 0; i < 50; ++i)
        Read(db, i % 2 ? two : one);
    done.store(true);
    reader.join();
    EXPECT_EQ(odd.load(), 0);
}

TEST_F(CreatureSpeciesFile, GetOfAnUnknownNameIsFatal) {
    CreatureSpeciesDB db;
    EXPECT_DEATH(db.Get("zorant"),
                 "ERROR\\[`scripts/units/creature_species.kvp`\\]: there is not CreatureSpecies named: `zorant`");
}

} // namespace CreatureSpeciesDBTest
