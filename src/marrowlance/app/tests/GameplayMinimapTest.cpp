#include <gtest/gtest.h>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "marrowlance/entity/minimap/Minimap.h"
#include "marrowlance/entity/minimap/MinimapSystem.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"
#include "marrowlance/events/PlayerCreatedEvent.h"

namespace GameplayMinimapTest {

// The gameplay world's own portal and minimap systems answer a new player with its big map.
TEST(GameplayMinimap, NewPlayerGetsItsBigMapInTheGameplayWorld) {
    Vant::World world;
    Marrowlance::SetupGameplayWorld(world, Marrowlance::ComputeWorldBounds(1), 11, nullptr, 0);
    auto* portals = dynamic_cast<Marrowlance::TamskPointSystem*>(
        world.GetSystem(Vant::TypeHashOf<Marrowlance::TamskPointSystem>()));
    auto* minimaps =
        dynamic_cast<Marrowlance::MinimapSystem*>(world.GetSystem(Vant::TypeHashOf<Marrowlance::MinimapSystem>()));
    ASSERT_NE(portals, nullptr);
    ASSERT_NE(minimaps, nullptr);

    world.GetEntityEventBus().PostLocked(Marrowlance::PlayerCreatedEvent{0});
    Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f);
    Marrowlance::Minimap* big = portals->FindBigMap(0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big, minimaps->FindMinimap(Marrowlance::MinimapType::Big));
    EXPECT_EQ(big->GetWorld(), &world);
}

} // namespace GameplayMinimapTest
