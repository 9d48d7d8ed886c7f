#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "marrowlance/app/GameplayGameServices.h"
#include "marrowlance/app/GameplayState.h"
#include "vuz/vant/base/Allocator.h"

namespace GameplayGameServicesTest {

TEST(GameplayGameServices, MissionFilesGiveTheMapSettings) {
    struct Case {
        const char* text;
        bool ok;
        std::uint64_t seed;
        std::int32_t size;
        const char* error;
    };
    const Case cases[] = {
        {"MissionDef\n{\n    biomes sandbox\n    map_size 3\n    map_generator_seed 42\n}\n", true, 42, 3, ""},
        {"MissionDef\n{\n    biomes sandbox\n}\n", true, 0, 0, ""},
        {"MissionDef\n{\n    map_size big\n}\n", false, 9, 9, "`map_size` is not a number: `big`"},
        {"MissionDef\n{\n    map_generator_seed x\n}\n", false, 9, 9, "`map_generator_seed` is not a number"},
        {"MissionDef\n{\n    map_size -2\n}\n", false, 9, 9, "`map_size` is negative"},
        {"BiomeDef\n{\n}\n", false, 9, 9, "no `MissionDef` block"},
        {"", false, 9, 9, "no `MissionDef` block"},
    };
    for (const Case& c : cases) {
        Marrowlance::MissionMapSettings settings;
        settings.seed = 9;
        settings.mapSize = 9;
        Vant::UtfString error;
        const bool ok = Marrowlance::ReadMissionMapSettings(c.text, "missions/test.mission", settings, error);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(settings.seed, c.seed) << c.text;
        EXPECT_EQ(settings.mapSize, c.size) << c.text;
        EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << c.text << " -> " << error.c_str();
    }
}

TEST(GameplayGameServices, SeedAndSizeRules) {
    struct SeedCase {
        std::uint64_t configured, mission, now, seed;
    };
    const SeedCase seeds[] = {{5, 42, 1000, 5}, {0, 42, 1000, 42}, {0, 0, 1000, 1000}, {7, 0, 1000, 7}};
    for (const SeedCase& c : seeds)
        EXPECT_EQ(Marrowlance::ChooseMapSeed(c.configured, c.mission, c.now), c.seed);
    struct SizeCase {
        std::int32_t mission, configured, difficulty, size;
    };
    const SizeCase sizes[] = {{2, 4, -1, 2}, {0, 4, -1, 4}, {2, 4, 0, 2}, {2, 4, 6, 6}, {0, 4, 3, 3}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(Marrowlance::ChooseMapSize(c.mission, c.configured, c.difficulty), c.size);
}

// Counts its runs and the step lengths it was given.
class CountingExecutor final : public Vant::WorldExecutor {
public:
    void AddSystem(Vant::System*) override {}
    void AddSystemWithDependencies(Vant::System*, Vant::Vector<Vant::System*>) override {}
    void Execute(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

Vant::SharedPtr<CountingExecutor> MakeCounting() {
    return Vant::MakeShared<CountingExecutor>(Vant::GetAllocatorCore());
}

// An active slot runs its logic executor, an inactive one its paused executor, one with neither
// nothing; without a render view no synchronize executor runs.
TEST(GameplayGameServices, ForceWorldUpdateRunsEachSlotsExecutorOnce) {
    Marrowlance::GameplayState state;
    auto logic0 = MakeCounting(), paused0 = MakeCounting(), sync0 = MakeCounting();
    auto logic1 = MakeCounting(), sync1 = MakeCounting();
    auto paused2 = MakeCounting(), sync2 = MakeCounting();
    Vant::World world;
    auto& slot0 = state.GetWorldSlot(0);
    slot0.world = &world;
    slot0.logicExecutor = logic0;
    slot0.pausedExecutor = paused0;
    slot0.synchronizeExecutor = sync0;
    slot0.active = true;
    auto& slot1 = state.GetWorldSlot(1);
    slot1.logicExecutor = logic1;
    slot1.synchronizeExecutor = sync1;
    auto& slot2 = state.GetWorldSlot(2);
    slot2.world = &world;
    slot2.pausedExecutor = paused2;
    slot2.synchronizeExecutor = sync2;

    state.ForceWorldUpdate(2.0f);
    EXPECT_EQ(logic0->steps, std::vector<float>{2.0f});
    EXPECT_TRUE(paused0->steps.empty());
    EXPECT_TRUE(logic1->steps.empty());
    EXPECT_EQ(paused2->steps, std::vector<float>{2.0f});
    EXPECT_TRUE(sync0->steps.empty());
    EXPECT_TRUE(sync1->steps.empty());
    EXPECT_TRUE(sync2->steps.empty());
    for (int i = 0; i < Marrowlance::GameplayState::kWorldSlotCount; ++i) {
        state.GetWorldSlot(i).world = nullptr;
        state.GetWorldSlot(i).logicExecutor.reset();
        state.GetWorldSlot(i).pausedExecutor.reset();
        state.GetWorldSlot(i).synchronizeExecutor.reset();
    }
}

} // namespace GameplayGameServicesTest
