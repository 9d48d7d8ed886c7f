#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/vant/entity/WorldCreateSystem.h"
#include "gameplay/vant/entity/lua/LuaSystemAddService.h"
#include "gameplay/vant/entity/lua/service/AnimationService.h"
#include "gameplay/vant/entity/lua/service/CameraService.h"
#include "gameplay/vant/entity/lua/service/ConsoleService.h"
#include "gameplay/vant/entity/lua/service/EffectService.h"
#include "gameplay/vant/entity/lua/service/EntityService.h"
#include "gameplay/vant/entity/lua/service/FindService.h"
#include "gameplay/vant/entity/lua/service/GameStreamingService.h"
#include "gameplay/vant/entity/lua/service/LogService.h"
#include "gameplay/vant/entity/lua/service/SoundService.h"
#include "gameplay/vant/entity/objective/MoveService.h"
#include "gameplay/vant/entity/objective/ObjectiveService.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "marrowlance/entity/lamp/LampSystem.h"
#include "marrowlance/entity/lua/service/AcidRainService.h"
#include "marrowlance/entity/lua/service/BuildingService.h"
#include "marrowlance/entity/lua/service/CampaignService.h"
#include "marrowlance/entity/lua/service/DifficultyService.h"
#include "marrowlance/entity/lua/service/EarthquakeService.h"
#include "marrowlance/entity/lua/service/EntityService.h"
#include "marrowlance/entity/lua/service/EnvironmentService.h"
#include "marrowlance/entity/lua/service/FindService.h"
#include "marrowlance/entity/lua/service/GuiService.h"
#include "marrowlance/entity/lua/service/HealthService.h"
#include "marrowlance/entity/lua/service/ItemService.h"
#include "marrowlance/entity/lua/service/LampService.h"
#include "marrowlance/entity/lua/service/MarrowlanceGameStreamingService.h"
#include "marrowlance/entity/lua/service/MeteorService.h"
#include "marrowlance/entity/lua/service/MissionService.h"
#include "marrowlance/entity/lua/service/PlayerService.h"
#include "marrowlance/entity/lua/service/ResourceService.h"
#include "marrowlance/entity/lua/service/SoundService.h"
#include "marrowlance/entity/lua/service/TornadoService.h"
#include "marrowlance/entity/lua/service/UnitService.h"
#include "marrowlance/entity/lua/service/UnitSpawnerService.h"
#include "marrowlance/entity/lua/service/WeaponService.h"

namespace GameServicesTest {

// The engine's services, then the game's in their set-up order, the three replaced ones removed first.
void AddGameplayServices(Vant::LuaSystem& lua, std::uint64_t seed) {
    lua.AddService<Vant::LogService>();
    lua.AddService<Vant::FindService>();
    lua.AddService<Vant::EntityService>();
    lua.AddService<Vant::ConsoleService>();
    lua.AddService<Vant::EffectService>();
    lua.AddService<Vant::SoundService>();
    lua.AddService<Vant::AnimationService>();

    lua.RemoveService(*lua.GetService<Vant::EntityService>());
    lua.RemoveService(*lua.GetService<Vant::SoundService>());
    lua.RemoveService(*lua.GetService<Vant::FindService>());
    lua.AddService<Marrowlance::EntityService>();
    lua.AddService<Marrowlance::SoundService>();
    lua.AddService<Marrowlance::FindService>(seed);
    lua.AddService<Marrowlance::MissionService>();
    lua.AddService<Marrowlance::TornadoService>(nullptr, seed);
    lua.AddService<Marrowlance::AcidRainService>();
    lua.AddService<Marrowlance::EarthquakeService>();
    lua.AddService<Marrowlance::ResourceService>();
    lua.AddService<Marrowlance::HealthService>();
    lua.AddService<Marrowlance::DifficultyService>();
    lua.AddService<Marrowlance::PlayerService>();
    lua.AddService<Marrowlance::WeaponService>();
    lua.AddService<Marrowlance::GuiService>();
    lua.AddService<Vant::ObjectiveService>(nullptr);
    lua.AddService<Vant::GameStreamingService>(nullptr);
    lua.AddService<Marrowlance::MarrowlanceGameStreamingService>(seed);
    lua.AddService<Marrowlance::MeteorService>(seed);
    lua.AddService<Marrowlance::ItemService>();
    lua.AddService<Marrowlance::BuildingService>(nullptr, nullptr, nullptr, seed);
    lua.AddService<Marrowlance::EnvironmentService>();
    lua.AddService<Vant::MoveService>();
    lua.AddService<Vant::CameraService>();
    lua.AddService<Marrowlance::LampService>();
    lua.AddService<Marrowlance::UnitService>(seed);
    lua.AddService<Marrowlance::UnitSpawnerService>();
    lua.AddService<Marrowlance::CampaignService>(nullptr);
}

// Counts what the Lua system does with it; one per test.
struct ServiceCounts {
    int made = 0;
    int destroyed = 0;
    int registered = 0;
    int initialised = 0;
};

class CountedService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(CountedService)
    explicit CountedService(ServiceCounts& counts) : m_counts(counts) { ++m_counts.made; }
    ~CountedService() override { ++m_counts.destroyed; }
    void RegisterLua(lua_State* state) override {
        ++m_counts.registered;
        Vant::Service::RegisterLua(state);
    }
    void Init() override { ++m_counts.initialised; }

private:
    ServiceCounts& m_counts;
};

// Reads its own global as it goes: the Lua state must still be open then.
class StateReadingService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(StateReadingService)
    explicit StateReadingService(bool& sawItself) : m_sawItself(sawItself) {}
    ~StateReadingService() override {
        lua_getglobal(m_state, GetTypeName());
        m_sawItself = lua_touserdata(m_state, -1) == this;
        lua_pop(m_state, 1);
    }
    void RegisterLua(lua_State* state) override {
        m_state = state;
        Vant::Service::RegisterLua(state);
    }

private:
    bool& m_sawItself;
    lua_State* m_state = nullptr;
};

void* GlobalPointer(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    void* pointer = lua_islightuserdata(state, -1) ? lua_touserdata(state, -1) : nullptr;
    lua_pop(state, 1);
    return pointer;
}

} // namespace GameServicesTest

// After the set-up the map holds the four engine services not replaced and the game's 26, one each,
// sorted by unsigned type hash; the replaced entries hold the game's classes; every service is bound
// to the world and reachable from Lua under its name.
TEST(GameServices, GameplaySetUpLeavesThirtyServicesInHashOrder) {
    LuaSystemTestSupport::LuaWorld lua;
    GameServicesTest::AddGameplayServices(*lua.system, 42);
    const char* const expected[] = {
        "WeaponService",
        "AnimationService",
        "EntityService",
        "EnvironmentService",
        "LampService",
        "BuildingService",
        "LogService",
        "CameraService",
        "ConsoleService",
        "ResourceService",
        "GameStreamingService",
        "MissionService",
        "GuiService",
        "UnitService",
        "HealthService",
        "FindService",
        "TornadoService",
        "SoundService",
        "DifficultyService",
        "UnitSpawnerService",
        "AcidRainService",
        "MeteorService",
        "MarrowlanceGameStreamingService",
        "PlayerService",
        "MoveService",
        "CampaignService",
        "EarthquakeService",
        "ItemService",
        "EffectService",
        "ObjectiveService",
    };
    const Vant::ServiceRegistry::Map& entries = lua.system->GetServices().GetEntries();
    ASSERT_EQ(entries.size(), std::size(expected));
    std::size_t i = 0;
    for (const auto& [hash, service] : entries) {
        SCOPED_TRACE(expected[i]);
        EXPECT_STREQ(service->GetTypeName(), expected[i]);
        EXPECT_EQ(hash, Vant::MakeTypeHash(expected[i]));
        EXPECT_EQ(service->GetWorld(), &lua.world);
        EXPECT_EQ(GameServicesTest::GlobalPointer(lua.state(), expected[i]), service.get());
        ++i;
    }
    EXPECT_EQ(Vant::ToUint(Vant::MakeTypeHash("WeaponService")), 0x1BD4FF30u);
    EXPECT_EQ(Vant::ToUint(Vant::MakeTypeHash("ObjectiveService")), 0xFB180CEBu);
    EXPECT_NE(dynamic_cast<Marrowlance::EntityService*>(lua.system->GetService<Vant::EntityService>()), nullptr);
    EXPECT_NE(dynamic_cast<Marrowlance::SoundService*>(lua.system->GetService<Vant::SoundService>()), nullptr);
    EXPECT_NE(dynamic_cast<Marrowlance::FindService*>(lua.system->GetService<Vant::FindService>()), nullptr);
}

// The service already filed under a hash stays; the new one is gone before the call returns, and
// the kept one is bound and initialised again.
TEST(GameServices, ADuplicateLeavesTheFirstAndFreesTheSecond) {
    using GameServicesTest::CountedService;
    LuaSystemTestSupport::LuaWorld lua;
    GameServicesTest::ServiceCounts counts;
    lua.system->AddService<CountedService>(counts);
    CountedService* first = lua.system->GetService<CountedService>();
    EXPECT_EQ(counts.registered, 1);
    EXPECT_EQ(counts.initialised, 1);
    lua.system->AddService<CountedService>(counts);
    EXPECT_EQ(lua.system->GetService<CountedService>(), first);
    EXPECT_EQ(counts.made, 2);
    EXPECT_EQ(counts.destroyed, 1);
    EXPECT_EQ(counts.registered, 2);
    EXPECT_EQ(counts.initialised, 2);
    EXPECT_EQ(lua.system->GetServices().GetEntries().size(), 1u);
}

// The Lua system releases its services before it closes its state.
TEST(GameServices, ServicesGoBeforeTheLuaState) {
    bool sawItself = false;
    {
        LuaSystemTestSupport::LuaWorld lua;
        lua.system->AddService<GameServicesTest::StateReadingService>(sawItself);
    }
    EXPECT_TRUE(sawItself);
}

// A removed service's global no longer reaches it; removing what is not there changes nothing.
TEST(GameServices, RemovalClearsTheGlobal) {
    LuaSystemTestSupport::LuaWorld lua;
    lua.system->AddService<Vant::LogService>();
    lua.system->AddService<Vant::CameraService>();
    Vant::MoveService absent;
    lua.system->RemoveService(*lua.system->GetService<Vant::LogService>());
    lua.system->RemoveService(absent);
    EXPECT_EQ(lua.system->GetService<Vant::LogService>(), nullptr);
    EXPECT_EQ(GameServicesTest::GlobalPointer(lua.state(), "LogService"), nullptr);
    EXPECT_NE(GameServicesTest::GlobalPointer(lua.state(), "CameraService"), nullptr);
}

// Init runs after the world is set, so a service finds the systems of its world.
TEST(GameServices, InitFindsTheWorldsSystems) {
    LuaSystemTestSupport::LuaWorld lua;
    auto* lamps = lua.world.CreateSystem<Marrowlance::LampSystem>();
    lua.system->AddService<Marrowlance::LampService>();
    lua.system->AddService<Marrowlance::EnvironmentService>();
    EXPECT_EQ(lua.system->GetService<Marrowlance::LampService>()->GetLampSystem(), lamps);
    EXPECT_EQ(lua.system->GetService<Marrowlance::EnvironmentService>()->GetTimeOfDaySystem(), nullptr);
}

// The same map seed starts the four seeded generators in the same state; another seed does not.
TEST(GameServices, EqualSeedsGiveEqualGeneratorStates) {
    auto states = [](std::uint64_t seed) {
        LuaSystemTestSupport::LuaWorld lua;
        GameServicesTest::AddGameplayServices(*lua.system, seed);
        return std::vector<std::string>{
            lua.system->GetService<Marrowlance::FindService>()->GetRandom().StateText(),
            lua.system->GetService<Marrowlance::MeteorService>()->GetRandom().StateText(),
            lua.system->GetService<Marrowlance::MarrowlanceGameStreamingService>()->GetRandom().StateText(),
            lua.system->GetService<Marrowlance::UnitService>()->GetRandom().StateText(),
        };
    };
    const std::vector<std::string> first = states(0x1234567890ull);
    EXPECT_EQ(first, states(0x1234567890ull));
    const std::vector<std::string> other = states(0x1234567990ull);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i], other[i]) << i;
}

// Services can only be added to a Lua system that has its state.
TEST(GameServicesDeathTest, AddingBeforeTheStateExistsIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Vant::LuaSystem lua;
            lua.AddService<Vant::LogService>();
        },
        "service `LogService` added to a Lua system without a Lua state");
}
