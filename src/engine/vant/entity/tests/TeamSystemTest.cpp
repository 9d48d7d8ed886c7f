#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/vant/debug/tests/RecordingDebugScreenGui.h"
#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/InOrderWorldExecutor.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamDesc.h"
#include "engine/vant/entity/team/TeamDescLoadPostprocessListener.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/TeamSystem.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace TeamSystemTest {

using Vant::Entity;
using Vant::TeamComponent;
using Vant::TeamId;
using Vant::TeamInheritanceComponent;
using Vant::World;

// A world with the hierarchy, the team components and a team system driven step by step.
struct TeamWorld {
    TeamWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        Vant::RegisterTeamComponents(world);
        system = world.CreateSystem<Vant::TeamSystem>();
        executor.AddSystem(system);
    }

    Entity WithTeam(std::uint32_t team, Entity parent = Entity()) {
        const Entity e = Child(parent);
        world.AddComponent<TeamComponent>(e, TeamComponent{TeamId(team)});
        return e;
    }
    Entity Inheriting(Entity parent) {
        const Entity e = Child(parent);
        world.AddComponent<TeamInheritanceComponent>(e, TeamInheritanceComponent{});
        return e;
    }
    Entity Child(Entity parent) {
        const Entity e = world.CreateEntity();
        if (parent.IsValid())
            world.SetParent(e, parent);
        return e;
    }
    // The team component's value, -2 when there is none.
    std::int64_t OwnTeam(Entity e) {
        const TeamComponent* team = world.GetComponent<TeamComponent>(e);
        return team ? static_cast<std::int32_t>(team->team.GetValue()) : -2;
    }
    void Step() { executor.Execute(0.0f); }

    World world;
    Vant::TeamSystem* system = nullptr;
    Vant::InOrderWorldExecutor executor;
};

TEST(WorldTeams, EachWorldCopiesTheDefaultManagerOnceAndKeepsItsCopyApart) {
    Vant::TeamManager& defaults = Vant::TeamManager::GetDefault();
    const TeamId player = defaults.GetOrRegisterTeamId("team_system_test_player");
    defaults.RegisterRelation("team_system_test_relation");

    World world;
    EXPECT_EQ(Vant::GetTeamManager(world), nullptr);
    EXPECT_FALSE(Vant::GetTeamId(world, "team_system_test_player").IsValid());
    EXPECT_EQ(Vant::GetTeamMask(world, "team_system_test_player"), Vant::EMPTY_TEAM);
    ASSERT_TRUE(Vant::CopyDefaultTeamManager(world));
    EXPECT_FALSE(Vant::CopyDefaultTeamManager(world));
    Vant::TeamManager* copy = Vant::GetTeamManager(world);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &defaults);
    EXPECT_EQ(Vant::GetTeamId(world, "team_system_test_player"), player);
    EXPECT_EQ(Vant::GetTeamMask(world, "team_system_test_player"), player.ToMask());
    EXPECT_TRUE(copy->GetRelationId("team_system_test_relation"));

    // Later changes on either side stay on that side.
    const TeamId worldOnly = copy->RegisterTeam("team_system_test_world_only");
    ASSERT_TRUE(worldOnly.IsValid());
    EXPECT_FALSE(defaults.GetTeamId("team_system_test_world_only").IsValid());
    defaults.GetOrRegisterTeamId("team_system_test_default_only");
    EXPECT_FALSE(copy->GetTeamId("team_system_test_default_only").IsValid());
}

TEST(WorldTeams, EntityTeamIsTheOwnOrTheNearestAncestors) {
    TeamWorld w;
    const Entity root = w.WithTeam(3);
    const Entity middle = w.Child(root);
    const Entity leaf = w.Child(middle);
    const Entity ownNone = w.WithTeam(TeamId::kNone, root);
    const Entity orphan = w.world.CreateEntity();
    const Entity dead = w.WithTeam(4);
    w.world.DestroyEntity(dead);
    const struct {
        Entity e;
        std::uint32_t team;
    } cases[] = {
        {root, 3}, {middle, 3}, {leaf, 3}, {ownNone, TeamId::kNone}, {orphan, TeamId::kNone}, {dead, TeamId::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vant::GetEntityTeam(w.world, c.e).GetValue(), c.team) << c.e.GetHandle();
}

// The buffered copy defers only the add; the immediate one adds at once, and its observers see the
// component before the team is stored.
TEST(WorldTeams, CopyTeamAgainstCopyTeamImmediate) {
    TeamWorld w;
    const Entity source = w.WithTeam(6);
    const Entity noTeam = w.world.CreateEntity();
    const Entity hasTeam = w.WithTeam(1);
    const Entity bufferedTarget = w.world.CreateEntity();
    const Entity immediateTarget = w.world.CreateEntity();
    const Entity hasTeamImmediate = w.WithTeam(2);

    std::vector<std::uint32_t> seen;
    Vant::ComponentManagerBase* manager = w.world.GetEcs().FindComponentManager(Vant::TypeHashOf<TeamComponent>());
    ASSERT_NE(manager, nullptr);
    manager->GetCreatedObservers().Add(
        [&seen](Entity, void* data) { seen.push_back(static_cast<TeamComponent*>(data)->team.GetValue()); });

    Vant::EntityCommandBuffer buffer(&w.world);
    Vant::CopyTeam(w.world, buffer, hasTeam, source);
    Vant::CopyTeam(w.world, buffer, bufferedTarget, source);
    Vant::CopyTeam(w.world, buffer, immediateTarget, noTeam);
    EXPECT_EQ(w.OwnTeam(hasTeam), 6);
    EXPECT_EQ(w.OwnTeam(bufferedTarget), -2);
    EXPECT_TRUE(seen.empty());
    buffer.Execute();
    EXPECT_EQ(w.OwnTeam(bufferedTarget), 6);
    EXPECT_EQ(w.OwnTeam(immediateTarget), -2);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{6}));

    seen.clear();
    Vant::CopyTeamImmediate(w.world, immediateTarget, source);
    EXPECT_EQ(w.OwnTeam(immediateTarget), 6);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{TeamId::kNone}));
    Vant::CopyTeamImmediate(w.world, hasTeamImmediate, source);
    EXPECT_EQ(w.OwnTeam(hasTeamImmediate), 6);
    const Entity dead = w.world.CreateEntity();
    w.world.DestroyEntity(dead);
    Vant::CopyTeamImmediate(w.world, dead, source);
    Vant::CopyTeamImmediate(w.world, noTeam, dead);
    EXPECT_EQ(w.OwnTeam(noTeam), -2);
    EXPECT_EQ(seen.size(), 1u);
}

// A template lists the node components only for their presence: an entity that has one keeps its
// node, one that lacks it gets it without a node.
TEST(WorldTeams, TemplatesGiveNodeComponentsWithoutTheirNodes) {
    TeamWorld w;
    Vant::SpatialNode node;
    Vant::EntityTemplate source;
    source.AddComponentAndUnremove<Vant::EnemyTeamComponent>()->node = &node;
    source.AddComponentAndUnremove<Vant::WreckTeamComponent>();
    const Entity holder = w.world.CreateEntity();
    w.world.AddComponent<Vant::WreckTeamComponent>(holder, Vant::WreckTeamComponent{})->node = &node;
    const Entity fresh = w.world.CreateEntity();
    for (Entity e : {holder, fresh})
        w.world.ApplyTemplate(e, source, Vant::ComponentMask::Full(), false);
    ASSERT_NE(w.world.GetComponent<Vant::EnemyTeamComponent>(fresh), nullptr);
    EXPECT_EQ(w.world.GetComponent<Vant::EnemyTeamComponent>(fresh)->node, nullptr);
    EXPECT_EQ(w.world.GetComponent<Vant::EnemyTeamComponent>(holder)->node, nullptr);
    EXPECT_EQ(w.world.GetComponent<Vant::WreckTeamComponent>(holder)->node, &node);
}

TEST(TeamSystem, DeclaresItsAccessAndMakesItsManagers) {
    World world;
    auto* system = world.CreateSystem<Vant::TeamSystem>();
    EXPECT_STREQ(system->GetTypeName(), "TeamSystem");
    EXPECT_EQ(system->GetTypeHash(), Vant::MakeTypeHash("TeamSystem"));
    const Vant::Ecs& store = world.GetEcs();
    EXPECT_NE(store.FindComponentManager(Vant::TypeHashOf<TeamComponent>()), nullptr);
    EXPECT_NE(store.FindComponentManager(Vant::TypeHashOf<TeamInheritanceComponent>()), nullptr);
    EXPECT_NE(store.FindComponentManager(Vant::MakeTypeHash("ParentComponent")), nullptr);
    EXPECT_EQ(system->GetReadMask(), (world.MakeSignature<TeamInheritanceComponent, Vant::ParentComponent>()));
    EXPECT_EQ(system->GetWriteMask(), world.MakeSignature<TeamComponent>());
}

// Root team 5 with a middle and a leaf that inherit: both get 5 in the first update, the leaf by
// searching past the middle, which has no component yet.
TEST(TeamSystem, InheritanceSettlesOverThreeLevels) {
    TeamWorld w;
    const Entity root = w.WithTeam(5);
    const Entity middle = w.Inheriting(root);
    const Entity leaf = w.Inheriting(middle);
    const Entity lost = w.Inheriting(w.world.CreateEntity());
    w.Step();
    EXPECT_EQ(w.OwnTeam(middle), 5);
    EXPECT_EQ(w.OwnTeam(leaf), 5);
    EXPECT_EQ(w.OwnTeam(lost), -2);
}

TEST(TeamSystem, InheritedTeamsFollowTheParentWhereTheirChunkChanged) {
    TeamWorld w;
    const Entity parent = w.WithTeam(1);
    const Entity child = w.Inheriting(parent);
    w.Step();
    ASSERT_EQ(w.OwnTeam(child), 1);
    // The component just added counts as a change once.
    w.Step();

    // Writes between updates carry a version of their own, as another system's would.
    w.world.GetEcs().RaiseChangeVersion();
    w.world.GetComponentForWrite<TeamComponent>(parent)->team = TeamId(2);
    w.Step();
    // Only the parent's chunk changed: the child keeps its team until its own chunk changes.
    EXPECT_EQ(w.OwnTeam(child), 1);
    w.world.GetEcs().RaiseChangeVersion();
    w.world.GetComponentForWrite<TeamComponent>(child);
    w.Step();
    EXPECT_EQ(w.OwnTeam(child), 2);

    // A parent chain without a team leaves an inherited team alone.
    const Entity noTeamParent = w.world.CreateEntity();
    const Entity keeps = w.Inheriting(noTeamParent);
    w.world.AddComponent<TeamComponent>(keeps, TeamComponent{TeamId(1)});
    w.Step();
    EXPECT_EQ(w.OwnTeam(keeps), 1);
}

// Sets a debug switch for one test and puts it back after.
struct TeamDebugSwitch {
    explicit TeamDebugSwitch(const char* name) : variable(Vant::ConfigVarRegistry::GetInstance()->Find(name)) {}
    ~TeamDebugSwitch() {
        if (variable)
            variable->SetFromString("0");
    }
    Vant::ConfigVariableBase* variable;
};

TEST(TeamSystem, ShowsTeamIdsAtWorldPositionsWhileSwitchedOn) {
    DebugScreenTestSupport::ProcessDebugScreen screen;
    TeamWorld w;
    w.world.CreateComponentManager<Vant::TransformComponent>();
    const auto placed = [&w](Entity e, float x, float y) {
        Vant::TransformComponent transform;
        transform.world.position = {x, y, 0.0f};
        w.world.AddComponent<Vant::TransformComponent>(e, transform);
    };
    placed(w.WithTeam(3), 0.5f, 0.5f);
    placed(w.WithTeam(TeamId::kNone), -0.5f, 0.0f);
    w.WithTeam(7);                              // no transform
    placed(w.world.CreateEntity(), 0.0f, 0.0f); // no team
    placed(w.WithTeam(9), 5.0f, 0.0f);          // off screen

    TeamDebugSwitch setting("r_show_team_ids");
    ASSERT_NE(setting.variable, nullptr);
    w.Step();
    EXPECT_TRUE(screen.Frame().items.empty()) << "switched off";

    setting.variable->SetFromString("1");
    w.Step();
    std::vector<DebugScreenTestSupport::RecordingDebugScreenGui::Item> items = screen.Frame().items;
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.text < b.text; });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "-1");
    EXPECT_EQ(items[0].first, (Vant::Math::Vector2{250.0f, 500.0f}));
    EXPECT_EQ(items[1].text, "3");
    EXPECT_EQ(items[1].first, (Vant::Math::Vector2{750.0f, 250.0f}));
    for (const auto& item : items) {
        EXPECT_EQ(item.colour, (std::array<float, 4>{1.0f, 1.0f, 0.878f, 1.0f}));
        EXPECT_EQ(item.style, "");
    }
}

TEST(TeamDescLoadPostprocess, BlueprintTeamNamesBecomeTeamIds) {
    Vant::TeamManager& defaults = Vant::TeamManager::GetDefault();
    const TeamId id = defaults.GetOrRegisterTeamId("team_desc_test_team");
    Vant::RegisterTeamTypes(*Vant::TypeRegistry::GetInstance());
    Vant::TeamDescLoadPostprocessListener& listener = Vant::TeamDescLoadPostprocessListener::GetInstance();

    auto named = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), "named");
    static_cast<Vant::TeamDesc*>(named->AddComponent(Vant::TypeHashOf<Vant::TeamDesc>()))->team =
        Vant::UtfString("team_desc_test_team");
    auto unknown = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), "unknown");
    static_cast<Vant::TeamDesc*>(unknown->AddComponent(Vant::TypeHashOf<Vant::TeamDesc>()))->team =
        Vant::UtfString("team_desc_test_nobody");
    auto plain = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), "plain");

    listener.OnResourceLoaded(named);
    listener.OnResourceLoaded(unknown);
    listener.OnResourceLoaded(plain);
    const auto teamOf = [](const Vant::EntityBlueprint& blueprint) {
        return static_cast<const TeamComponent*>(blueprint.FindComponent(Vant::TypeHashOf<TeamComponent>(), false));
    };
    ASSERT_NE(teamOf(*named), nullptr);
    EXPECT_EQ(teamOf(*named)->team, id);
    ASSERT_NE(teamOf(*unknown), nullptr);
    EXPECT_FALSE(teamOf(*unknown)->team.IsValid());
    EXPECT_EQ(teamOf(*plain), nullptr);
}

} // namespace TeamSystemTest
