#include <gtest/gtest.h>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/navmesh/NavMeshMovementSystem.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/spatial/QueryShapes.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "marrowlance/entity/turret/TargetFinderSystem.h"

namespace GameplayFindInSphereTest {

Vant::Entity AddTarget(Vant::World& world, Vant::Math::Vector3 at, Vant::TeamId team) {
    const Vant::Entity e = world.CreateEntity();
    // The world's transform manager derives the world part from the local one.
    Vant::TransformComponent transform;
    transform.local.position = at;
    transform.world.position = at;
    world.AddComponent<Vant::TransformComponent>(e, transform);
    world.AddComponent<Vant::TeamComponent>(e, Vant::TeamComponent{team});
    world.AddComponent<Vant::HealthComponent>(e, Vant::HealthComponent(5.0f));
    return e;
}

// The gameplay world's navigation searches the target finder's index for the player's team, as the
// team manager knew it when the world was set up.
TEST(GameplayWorldSetup, NavigationSearchesTheTargetIndexForThePlayerTeam) {
    Vant::World world;
    ASSERT_TRUE(Vant::CopyDefaultTeamManager(world));
    Vant::TeamManager& teams = *Vant::GetTeamManager(world);
    const Vant::TeamId player = teams.GetOrRegisterTeamId("player");
    const Vant::TeamId other = teams.GetOrRegisterTeamId("find_in_sphere_test_other");
    Marrowlance::SetupGameplayWorld(world, Marrowlance::ComputeWorldBounds(1), 5, nullptr, 0);

    auto* navigation =
        dynamic_cast<Vant::NavMeshMovementSystem*>(world.GetSystem(Vant::MakeTypeHash("NavMeshMovementSystem")));
    auto* targets =
        dynamic_cast<Marrowlance::TargetFinderSystem*>(world.GetSystem(Vant::MakeTypeHash("TargetFinderSystem")));
    ASSERT_NE(navigation, nullptr) << "the class itself, not a stand-in";
    ASSERT_NE(targets, nullptr);
    EXPECT_TRUE(navigation->HasSphereQuery());
    EXPECT_EQ(navigation->GetWorldBox(), Marrowlance::ComputeWorldBounds(1));

    const Vant::Entity mine = AddTarget(world, {10, 45, 10}, player);
    AddTarget(world, {11, 45, 10}, other);
    targets->UpdatePossibleTargets();
    Vant::Math::Sphere sphere;
    sphere.center = {10, 45, 10};
    sphere.radius = 4;
    Vant::Vector<Vant::Entity> found;
    navigation->FindEntitiesInSphere(found, sphere);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], mine);
}

} // namespace GameplayFindInSphereTest
