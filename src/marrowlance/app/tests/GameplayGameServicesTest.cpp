#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldExecutor.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/GameResourcePlugins.h"
#include "marrowlance/app/GameplayGameServices.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "marrowlance/map/MapGenerator.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace GameplayGameServicesTest {

TEST(GameplayGameServices, MapSizesThatCanBeBuilt) {
    struct Case {
        std::int32_t size;
        bool ok;
        const char* error;
    };
    const Case cases[] = {{0, true, ""},
                          {8, true, ""},
                          {Marrowlance::kMaxMapSizeTiles, true, ""},
                          {Marrowlance::kMaxMapSizeTiles + 1, false, "larger than 1024"},
                          {-2, false, "-2 is negative"}};
    for (const Case& c : cases) {
        Vant::UtfString error;
        EXPECT_EQ(Marrowlance::CheckMapSize(c.size, error), c.ok) << c.size;
        EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << c.size << " -> " << error.c_str();
    }
}

// Mission files in a folder of their own, mounted for a resource manager with the game's plugins; the
// process's for the life of the object.
class MissionFolder {
public:
    MissionFolder() {
        const char* root = std::getenv("VANT_TEST_TMP");
        m_folder = std::string(root ? root : "/tmp") + "/gameplay_missions_" + std::to_string(::getpid());
        std::system(("rm -rf '" + m_folder + "'").c_str());
        // The temporary root itself may not exist yet.
        std::error_code error;
        std::filesystem::create_directories(m_folder + "/missions", error);
        Write("missions/good.mission", "MissionDef\n{\n\tmap_size 3\n\tmap_generator_seed 42\n\tscript \"s.lua\"\n"
                                       "\tlogic \"l.flow\"\n}\n");
        Write("missions/inventory.mission", "MissionDef\n{\n\tmap_generator_seed 7\n}\n");
        Write("missions/negative.mission", "MissionDef\n{\n\tmap_size -2\n\tmap_generator_seed 1\n}\n");
        Write("missions/huge.mission", "MissionDef\n{\n\tmap_size 5000\n\tmap_generator_seed 1\n}\n");
        if (!m_vfs
                 .MountSync(
                     "", Vant::SharedPtr<Vant::VfsArchive>(std::make_shared<Vant::VfsNativeArchive>(m_folder.c_str())))
                 .Succeeded())
            std::fprintf(stderr, "cannot mount %s\n", m_folder.c_str());
        m_manager.Init(&m_vfs, 2);
        Vant::ResourceManager::SetInstance(&m_manager);
        Vant::ResourceManagerPluginSink sink(m_manager);
        testing::internal::CaptureStdout();
        Marrowlance::RegisterResourcePlugins(sink);
        m_manager.InitializePlugins();
        testing::internal::GetCapturedStdout();
    }
    ~MissionFolder() {
        Vant::ResourceManager::SetInstance(nullptr);
        m_manager.Shutdown();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

private:
    void Write(const std::string& path, const std::string& text) { std::ofstream(m_folder + "/" + path) << text; }

    std::string m_folder;
    Vant::Vfs m_vfs;
    Vant::ResourceManager m_manager;
};

// Generates the map of the mission file into a new state; the log of the run.
std::string GenerateMissionMap(const char* path, Marrowlance::GameplayState*& out) {
    Marrowlance::CampaignState campaign;
    campaign.mission_state.missions.emplace_back(Vant::UtfStringView("played"));
    campaign.mission_state.missions.back().resource_name = path;
    campaign.mission_state.current_mission = "played";
    static Marrowlance::GameGameplayServices services;
    out = new Marrowlance::GameplayState(nullptr, campaign, &services);
    testing::internal::CaptureStdout();
    services.GenerateMap(*out);
    return testing::internal::GetCapturedStdout();
}

bool Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos)
        return true;
    std::fprintf(stderr, "missing `%s` in:\n%s\n", part.c_str(), text.c_str());
    return false;
}

// Runs the cases in the child; the last line says whether every one held.
void GenerateMapsFromMissionFiles() {
    Vant::TaskScheduler::Create(2);
    MissionFolder folder;
    bool ok = true;
    Marrowlance::GameplayState* state = nullptr;
    const std::string log = GenerateMissionMap("missions/good.mission", state);
    for (const char* line : {"[MapGenerator]: generator seed: `42`", "[MapGenerator]: map size: `3x3`",
                             "[MapGenerator]: mission file: `missions/good.mission`",
                             "[MapGenerator]: mission script: `s.lua`", "[MapGenerator]: mission logic: `l.flow`"})
        ok = Contains(log, line) && ok;
    Vant::World* main = state->GetWorldSlot(0).world;
    const Marrowlance::MapGenerator* generator = main ? Marrowlance::FindMapGenerator(*main) : nullptr;
    ok = ok && generator && generator->GetSeed() == 42 && generator->GetMapSize() == 3 && generator->GetMission() &&
         generator->GetMission()->GetName() == "missions/good.mission" && generator->GetWorld() == main;
    Vant::World* inventory = state->GetWorldSlot(1).world;
    const Marrowlance::MapGenerator* backdrop = inventory ? Marrowlance::FindMapGenerator(*inventory) : nullptr;
    ok = ok && backdrop && backdrop->GetSeed() == 7 && backdrop->GetMapSize() == 1 && backdrop->GetMission();

    struct Refused {
        const char* path;
        const char* error;
    };
    const Refused refused[] = {
        {"missions/negative.mission", "ERROR: mission file `missions/negative.mission`: the map size -2 is negative"},
        {"missions/huge.mission", "the map size 5000 is larger than 1024"},
        {"missions/absent.mission", "ERROR: specified mission file: `missions/absent.mission` does NOT exist!"}};
    for (const Refused& r : refused) {
        Marrowlance::GameplayState* empty = nullptr;
        ok = Contains(GenerateMissionMap(r.path, empty), r.error) && ok;
        ok = ok && empty->GetWorldSlot(0).world == nullptr && empty->GetWorldSlot(1).world == nullptr;
    }

    Vant::SingletonSet saved;
    Marrowlance::GetOrCreateMapGenerator(saved, 3, 2, nullptr);
    Marrowlance::GameplayState loaded;
    Marrowlance::CreateWorlds(loaded, 11, 5, nullptr, nullptr, saved, Vant::SingletonSet());
    const Marrowlance::MapGenerator* kept = Marrowlance::FindMapGenerator(*loaded.GetWorldSlot(0).world);
    ok = ok && kept && kept->GetSeed() == 3 && kept->GetMapSize() == 2;
    std::fprintf(stderr, ok ? "maps as expected\n" : "maps wrong\n");
}

// The map comes from the mission's definition: the gameplay world's context holds a generator of
// the mission's seed and size, the inventory world one of the inventory mission's seed and size 1,
// and the five lines name what it was made from. A mission that is missing or asks for a size that
// cannot be built gives an error and no world. A context that brings a generator keeps it. In a
// process of its own for the task scheduler.
TEST(GameplayGameServicesDeathTest, MapsComeFromTheMissionDefinition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GenerateMapsFromMissionFiles();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "maps as expected");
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
