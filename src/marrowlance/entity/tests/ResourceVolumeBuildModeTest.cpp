#include <gtest/gtest.h>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"
#include "marrowlance/events/EnterBuildModeEvent.h"
#include "marrowlance/events/EnterFighterModeEvent.h"

namespace ResourceVolumeBuildModeTest {

// A world holding only the resource volume system; mode switches are posted and dispatched.
struct BuildModeWorld {
    BuildModeWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        system = world.CreateSystem<Marrowlance::ResourceVolumeSystem>(nullptr, 0u);
    }
    void Enter() {
        Marrowlance::EnterBuildModeEvent event;
        event.m_playerId = 1;
        event.m_blueprint = "buildings/main/headquarters";
        world.GetEntityEventBus().PostLocked(event);
    }
    void Leave() { world.GetEntityEventBus().PostLocked(Marrowlance::EnterFighterModeEvent{1}); }
    void Dispatch() { Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f); }

    Vant::World world;
    Marrowlance::ResourceVolumeSystem* system = nullptr;
};

TEST(ResourceVolumeBuildMode, FlagFollowsTheModeSwitches) {
    BuildModeWorld w;
    ASSERT_NE(w.system, nullptr);
    EXPECT_FALSE(w.system->IsInBuildMode());
    w.Enter();
    w.Dispatch();
    EXPECT_TRUE(w.system->IsInBuildMode());
    // A second entry keeps the flag; one switch back clears it.
    w.Enter();
    w.Dispatch();
    EXPECT_TRUE(w.system->IsInBuildMode());
    w.Leave();
    w.Dispatch();
    EXPECT_FALSE(w.system->IsInBuildMode());
    // Leaving without having entered changes nothing.
    w.Leave();
    w.Dispatch();
    EXPECT_FALSE(w.system->IsInBuildMode());
}

TEST(ResourceVolumeBuildMode, LastSwitchOfABatchWins) {
    BuildModeWorld w;
    w.Enter();
    w.Leave();
    w.Dispatch();
    EXPECT_FALSE(w.system->IsInBuildMode());
    w.Leave();
    w.Enter();
    w.Dispatch();
    EXPECT_TRUE(w.system->IsInBuildMode());
}

} // namespace ResourceVolumeBuildModeTest
