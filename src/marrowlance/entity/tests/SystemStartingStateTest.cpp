#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "engine/vant/entity/ComponentObserver.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "gameplay/vant/entity/objective/MoveToTargetSystem.h"
#include "gameplay/vant/entity/state/StateMachineTransitionSystem.h"
#include "gameplay/vant/entity/tree/VegetationSystem.h"
#include "gameplay/vant/entity/wind/WindSystem.h"
#include "marrowlance/entity/active/StealthSystem.h"
#include "marrowlance/entity/announcement/AnnouncementSystem.h"
#include "marrowlance/entity/campaign/CampaignStatsSystem.h"
#include "marrowlance/entity/destruction/ComponentHiderSystem.h"
#include "marrowlance/entity/loot/UniqueShadowSystem.h"
#include "marrowlance/entity/player/MovementDataSystem.h"
#include "marrowlance/entity/player/MovementDatabaseUpdateSystem.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"
#include "marrowlance/entity/weapon/DamageTriggerSystem.h"
#include "marrowlance/entity/weapon/FxSystem.h"
#include "marrowlance/entity/weapon/MeleeWeaponSystem.h"
#include "marrowlance/entity/weapon/ShieldSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/script/LogicTime.h"

namespace SystemStartingStateTest {

// Sets the logic time for one scope.
class LogicTimeScope {
public:
    explicit LogicTimeScope(std::uint64_t now) : m_previous(Vant::GetLogicTime()) { Vant::SetLogicTime(now); }
    ~LogicTimeScope() { Vant::SetLogicTime(m_previous); }

private:
    std::uint64_t m_previous;
};

TEST(SystemStartingState, SystemsMeetTheirInitWithTheStartingValuesTheirUpdatesRelyOn) {
    LogicTimeScope at(777'000'123);
    Vant::World world;

    auto* announcements = world.CreateSystem<Marrowlance::AnnouncementSystem>();
    EXPECT_EQ(announcements->GetPlayingMarker(), -1);
    EXPECT_EQ(announcements->GetBuiltAt(), 777'000'123);
    EXPECT_EQ(announcements->GetNextAllowedTime(), 777'000'123);
    EXPECT_TRUE(announcements->GetPlaying().empty());
    EXPECT_TRUE(announcements->GetQueue().empty());
    EXPECT_TRUE(announcements->GetKeyedEntities().empty());
    EXPECT_EQ(announcements->GetPlayedCount(), 0u);

    auto* stats = world.CreateSystem<Marrowlance::CampaignStatsSystem>();
    EXPECT_TRUE(stats->GetCounts().empty());
    EXPECT_EQ(stats->GetCounts().max_load_factor(), 1.0f);
    EXPECT_EQ(stats->GetFirstTotal(), 0);
    EXPECT_EQ(stats->GetSecondTotal(), 0);

    EXPECT_TRUE(world.CreateSystem<Marrowlance::ComponentHiderSystem>()->GetPending().empty());
    EXPECT_TRUE(world.CreateSystem<Marrowlance::TamskPointSystem>()->GetBigMaps().empty());
    EXPECT_EQ(world.CreateSystem<Marrowlance::UniqueShadowSystem>()->GetShadowCaster(), -1);

    auto* moves = world.CreateSystem<Vant::MoveToTargetSystem>();
    EXPECT_TRUE(moves->GetArrived().empty());
    EXPECT_TRUE(moves->GetStarted().empty());

    auto* transitions = world.CreateSystem<Vant::StateMachineTransitionSystem>();
    EXPECT_EQ(transitions->GetEmitCommand(), nullptr);
    EXPECT_EQ(transitions->GetDumpCommand(), nullptr);
    EXPECT_TRUE(transitions->GetPending().empty());

    auto* wind = world.CreateSystem<Vant::WindSystem>();
    EXPECT_EQ(wind->GetWind().x, 0.0f);
    EXPECT_EQ(wind->GetWind().y, 0.0f);
    EXPECT_EQ(wind->GetWind().z, 0.0f);
    EXPECT_EQ(wind->GetDirection().x, -1.0f);
    EXPECT_EQ(wind->GetDirection().y, -1.0f);
    EXPECT_EQ(wind->GetDirection().z, -1.0f);
}

TEST(SystemStartingState, ObserversWaitUninitialisedForTheirSystemsInit) {
    Vant::World world;
    auto* triggers = world.CreateSystem<Marrowlance::DamageTriggerSystem>();
    auto* stealth = world.CreateSystem<Marrowlance::StealthSystem>();
    auto* movement = world.CreateSystem<Marrowlance::MovementDataSystem>();
    auto* vegetation = world.CreateSystem<Vant::VegetationSystem>();
    const Vant::ComponentCreateObserver* creates[] = {
        &triggers->GetCreatedTriggers(),
        &stealth->GetCreatedObserver(),
        &movement->GetFirstCreatedObserver(),
        &movement->GetSecondCreatedObserver(),
        &vegetation->GetCreatedObserver(),
        &world.CreateSystem<Marrowlance::FxSystem>()->GetCreatedObserver(),
        &world.CreateSystem<Marrowlance::MeleeWeaponSystem>()->GetCreatedObserver(),
        &world.CreateSystem<Marrowlance::ShieldSystem>()->GetCreatedObserver(),
        &world.CreateSystem<Marrowlance::MovementDatabaseUpdateSystem>()->GetCreatedObserver(),
        &world.CreateSystem<Marrowlance::UniqueShadowSystem>()->GetCreatedObserver(),
    };
    for (const Vant::ComponentCreateObserver* observer : creates) {
        EXPECT_FALSE(observer->IsInitialized());
        EXPECT_EQ(observer->GetWorld(), nullptr);
        EXPECT_TRUE(observer->GetEntities().empty());
    }
    const Vant::ComponentRemoveObserver* removes[] = {
        &triggers->GetRemovedTriggers(),
        &stealth->GetRemovedObserver(),
        &vegetation->GetFirstRemovedObserver(),
        &vegetation->GetSecondRemovedObserver(),
    };
    for (const Vant::ComponentRemoveObserver* observer : removes) {
        EXPECT_FALSE(observer->IsInitialized());
        EXPECT_EQ(observer->GetWorld(), nullptr);
        EXPECT_TRUE(observer->GetEntities().empty());
    }
}

// The first draw of a generator seeded from a calendar second read before or after construction.
bool DrawsFromASecondAround(Vant::Random& random, std::time_t before, std::time_t after) {
    const std::uint64_t draw = random.Next();
    for (std::time_t second = before; second <= after; ++second)
        if (Vant::Random(static_cast<std::uint64_t>(second)).Next() == draw)
            return true;
    return false;
}

TEST(SystemStartingState, GeneratorsAreSeededFromTheCalendarSecondOfConstruction) {
    Vant::World first;
    Vant::World second;
    const std::time_t before = std::time(nullptr);
    auto* windA = first.CreateSystem<Vant::WindSystem>();
    auto* windB = second.CreateSystem<Vant::WindSystem>();
    auto* vegetation = first.CreateSystem<Vant::VegetationSystem>();
    const std::time_t after = std::time(nullptr);

    if (before == after) {
        // Built in the same second: the same sequence.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(windA->GetRandom().Next(), windB->GetRandom().Next());
    } else {
        EXPECT_TRUE(DrawsFromASecondAround(windA->GetRandom(), before, after));
        EXPECT_TRUE(DrawsFromASecondAround(windB->GetRandom(), before, after));
    }
    EXPECT_TRUE(DrawsFromASecondAround(vegetation->GetRandom(), before, after));
}

TEST(SystemStartingState, ASystemThatNeverJoinedAWorldIsReleasedWithoutOne) {
    auto wind = Vant::MakeShared<Vant::WindSystem>(Vant::GetAllocatorCore());
    auto announcements = Vant::MakeShared<Marrowlance::AnnouncementSystem>(Vant::GetAllocatorCore());
    EXPECT_EQ(wind->GetWorld(), nullptr);
    EXPECT_EQ(announcements->GetOwnCommandBuffer().GetWorld(), nullptr);
    wind.reset();
    announcements.reset();
}

} // namespace SystemStartingStateTest
