#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "gameplay/vant/entity/tree/VegetationLifecycleDb.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace VegetationLifecycleDbTest {

using Vant::StringHash;
using Vant::VegetationLifecycleDb;

// A resource manager that knows the blueprints of a few plants.
class VegetationLifecycleTable : public ::testing::Test {
protected:
    void SetUp() override {
        auto* plugin = static_cast<Vant::EntityBlueprintResourcePlugin*>(
            m_manager.AddPlugin(Vant::MakeUnique<Vant::EntityBlueprintResourcePlugin>(Vant::GetAllocatorCore())));
        for (const char* name : {"plants/s1", "plants/s2", "plants/s3", "plants/fern"})
            plugin->GetOrCreateBlueprint(name);
        m_previous = Vant::ResourceManager::GetInstance();
        Vant::ResourceManager::SetInstance(&m_manager);
    }
    void TearDown() override { Vant::ResourceManager::SetInstance(m_previous); }

    static bool Load(VegetationLifecycleDb& db, const std::string& text) {
        Vant::MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        return db.Load(stream);
    }

    Vant::ResourceManager m_manager;
    Vant::ResourceManager* m_previous = nullptr;
};

TEST_F(VegetationLifecycleTable, ChainsListTheirKnownStagesInFileOrder) {
    VegetationLifecycleDb db;
    ASSERT_TRUE(Load(db, "VegetationChain A\n{\n"
                         "\tplants/s1\n\t{\n\t\tlifetime 1\n\t}\n"
                         "\tplants/missing\n\t{\n\t\tlifetime 5\n\t}\n"
                         "\tplants/s2\n"
                         "\tplants/s3\n\t{\n\t\tlifetime 0.5\n\t}\n"
                         "}\n"
                         "Other B\n{\n\tplants/fern\n}\n"));
    EXPECT_EQ(db.GetChainCount(), 1u) << "only \"VegetationChain\" nodes are chains";
    const auto chain = db.FindChain(StringHash("A"));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->name, StringHash("A"));
    ASSERT_EQ(chain->stages.size(), 3u) << "an unknown blueprint is skipped";
    const struct {
        const char* blueprint;
        std::int32_t minutes;
    } stages[] = {{"plants/s1", 60}, {"plants/s2", 24 * 60}, {"plants/s3", 30}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(stages[i].blueprint);
        EXPECT_EQ(chain->stages[i].blueprint.GetNameHash(), StringHash(stages[i].blueprint));
        EXPECT_EQ(chain->stages[i].lifetime, stages[i].minutes);
        EXPECT_EQ(db.FindChainForBlueprint(StringHash(stages[i].blueprint)), chain);
    }
    EXPECT_EQ(db.FindChain(StringHash("B")), nullptr);
    EXPECT_EQ(db.FindChainForBlueprint(StringHash("plants/fern")), nullptr);
    EXPECT_EQ(db.FindChainForBlueprint(StringHash("plants/missing")), nullptr);
}

// A second chain of a name adds to the first; a blueprint keeps the first chain that lists it.
TEST_F(VegetationLifecycleTable, RepeatedNamesAndBlueprintsKeepTheFirst) {
    VegetationLifecycleDb db;
    ASSERT_TRUE(Load(db, "VegetationChain A\n{\n\tplants/s1\n}\n"
                         "VegetationChain B\n{\n\tplants/s1\n\tplants/fern\n}\n"
                         "VegetationChain A\n{\n\tplants/s2\n}\n"));
    const auto a = db.FindChain(StringHash("A"));
    const auto b = db.FindChain(StringHash("B"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->stages.size(), 2u);
    EXPECT_EQ(a->stages[1].blueprint.GetNameHash(), StringHash("plants/s2"));
    EXPECT_EQ(db.FindChainForBlueprint(StringHash("plants/s1")), a);
    EXPECT_EQ(db.FindChainForBlueprint(StringHash("plants/fern")), b);
}

TEST_F(VegetationLifecycleTable, LifetimesThatAreNoUsableNumberCountAsZero) {
    const struct {
        const char* text;
        std::int32_t minutes;
    } cases[] = {
        {"abc", 0}, {"2.5", 150}, {"-1", -60},
        {"nan", 0}, {"inf", 0},   {"1e30", std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VegetationLifecycleDb db;
        ASSERT_TRUE(
            Load(db, std::string("VegetationChain A\n{\n\tplants/s1\n\t{\n\t\tlifetime ") + c.text + "\n\t}\n}\n"));
        const auto chain = db.FindChain(StringHash("A"));
        ASSERT_NE(chain, nullptr);
        ASSERT_EQ(chain->stages.size(), 1u);
        EXPECT_EQ(chain->stages[0].lifetime, c.minutes);
    }
}

// A new load replaces the tables; chains handed out before stay whole.
TEST_F(VegetationLifecycleTable, LoadingAgainReplacesTheTablesButNotChainsHeld) {
    VegetationLifecycleDb db;
    ASSERT_TRUE(Load(db, "VegetationChain A\n{\n\tplants/s1\n\tplants/s2\n}\n"));
    const auto held = db.FindChain(StringHash("A"));
    ASSERT_TRUE(Load(db, "VegetationChain C\n{\n\tplants/s3\n}\n"));
    EXPECT_EQ(db.FindChain(StringHash("A")), nullptr);
    EXPECT_EQ(db.FindChainForBlueprint(StringHash("plants/s1")), nullptr);
    EXPECT_NE(db.FindChain(StringHash("C")), nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->stages.size(), 2u);
}

} // namespace VegetationLifecycleDbTest
