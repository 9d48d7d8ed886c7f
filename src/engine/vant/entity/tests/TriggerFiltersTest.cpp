#include <gtest/gtest.h>

#include <functional>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/TeamRelation.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/trigger/TriggerComponent.h"
#include "engine/vant/entity/trigger/TriggerFilters.h"
#include "engine/vant/entity/type/TypeComponent.h"

namespace TriggerFiltersTest {

using Vant::Entity;
using Vant::TeamId;

// Entities of every kind the filters tell apart, and two triggers: one below a player parent, one
// at the root.
struct FilterWorld {
    FilterWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        Vant::RegisterTeamComponents(world);
        world.CreateComponentManager<Vant::IdComponent>();
        world.CreateComponentManager<Vant::TypeComponent>();
        Vant::CopyDefaultTeamManager(world);
        Vant::TeamManager& teams = *Vant::GetTeamManager(world);
        player = teams.GetOrRegisterTeamId("filter_player");
        enemy = teams.GetOrRegisterTeamId("filter_enemy");
        Vant::TeamRelation* hostility = teams.RegisterRelation("hostility");
        if (!hostility)
            hostility = const_cast<Vant::TeamRelation*>(teams.GetRelationByName("hostility"));
        hostility->relation_set[player.GetValue()] = enemy.ToMask();

        bare = world.CreateEntity();
        named = world.CreateEntity();
        world.AddComponent<Vant::IdComponent>(named,
                                              Vant::IdComponent(Vant::UtfString("gate"), Vant::UtfString("doors")));
        world.AddComponent<Vant::TypeComponent>(named, Vant::TypeComponent{0x8});
        friendly = Team(player);
        hostile = Team(enemy);
        world.AddComponent<Vant::TypeComponent>(hostile, Vant::TypeComponent{0x28});

        const Entity parent = Team(player);
        trigger = world.CreateEntity();
        world.SetParent(trigger, parent);
        rootTrigger = Team(player);
    }
    Entity Team(TeamId team) {
        const Entity e = world.CreateEntity();
        world.AddComponent<Vant::TeamComponent>(e, Vant::TeamComponent{team});
        return e;
    }

    Vant::World world;
    TeamId player, enemy;
    Entity bare, named, friendly, hostile, trigger, rootTrigger;
};

// One row per filter setting: whether each kind of entity is rejected (bare, named, friendly,
// hostile), tested against the trigger with a parent.
TEST(TriggerFilters, TruthTable) {
    FilterWorld w;
    Vant::NameTriggerFilter anyName;
    Vant::NameTriggerFilter gate;
    gate.name = Vant::IdString("gate");
    Vant::NameTriggerFilter otherGroup;
    otherGroup.group = Vant::IdString("walls");
    Vant::NameTriggerFilter gateOfDoors;
    gateOfDoors.name = Vant::IdString("gate");
    gateOfDoors.group = Vant::IdString("doors");
    Vant::NameTriggerFilter emptyTexts;
    emptyTexts.name = Vant::IdString("");
    emptyTexts.group = Vant::IdString("");
    Vant::TeamTriggerFilter anyTeam;
    Vant::TeamTriggerFilter enemies;
    enemies.team = w.enemy.ToMask();
    Vant::TeamTriggerFilter allTeams;
    allTeams.team = static_cast<Vant::TeamMask>(0xFFFFFFFFu);
    Vant::TeamRelationTriggerFilter hostility;
    Vant::TeamRelationTriggerFilter hostilityOfTrigger;
    hostilityOfTrigger.checkParent = false;
    Vant::TypeTriggerFilter anyType;
    Vant::TypeTriggerFilter walls;
    walls.type = 0x20;
    Vant::TypeTriggerFilter turretsOrProps;
    turretsOrProps.type = 0x18;

    struct Row {
        const char* what;
        Vant::TriggerFilter* filter;
        bool rejected[4];
    };
    const Row rows[] = {
        {"name: none", &anyName, {false, false, false, false}},
        {"name: empty texts", &emptyTexts, {false, false, false, false}},
        {"name: gate", &gate, {false, false, false, false}},
        {"name: other group", &otherGroup, {false, true, false, false}},
        {"name: gate of doors", &gateOfDoors, {false, false, false, false}},
        {"team: none", &anyTeam, {false, false, false, false}},
        {"team: enemies", &enemies, {true, true, true, false}},
        {"team: all", &allTeams, {true, true, false, false}},
        // The trigger itself has no team: its parent's (player) is hostile to the enemy only.
        {"relation: parent", &hostility, {true, true, true, false}},
        {"relation: trigger itself", &hostilityOfTrigger, {true, true, true, true}},
        {"type: none", &anyType, {false, false, false, false}},
        {"type: walls", &walls, {true, true, true, false}},
        {"type: turrets or props", &turretsOrProps, {true, false, true, false}},
    };
    const Entity tested[] = {w.bare, w.named, w.friendly, w.hostile};
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row.filter->Filter(w.world, w.trigger, tested[i]), row.rejected[i])
                << row.what << ", entity " << i;

    // A trigger at the root has no parent with a team: every entity is rejected.
    for (Entity e : tested)
        EXPECT_TRUE(hostility.Filter(w.world, w.rootTrigger, e));
    EXPECT_FALSE(hostilityOfTrigger.Filter(w.world, w.rootTrigger, w.hostile));
}

TEST(TriggerFilters, Defaults) {
    Vant::TeamRelationTriggerFilter relation;
    EXPECT_EQ(relation.relationName, Vant::IdString(Vant::StringHash::CalcHash("hostility")));
    EXPECT_TRUE(relation.checkParent);
    EXPECT_STREQ(relation.GetTypeName(), "TeamRelationTriggerFilter");
    EXPECT_EQ(relation.GetTypeHash(), Vant::TypeHash(0x6A0FE5A6u));
    EXPECT_EQ(Vant::NameTriggerFilter().GetTypeHash(), Vant::TypeHash(0xDBD030E8u));
    EXPECT_EQ(Vant::TeamTriggerFilter().GetTypeHash(), Vant::TypeHash(0x38089E62u));
    EXPECT_EQ(Vant::TypeTriggerFilter().GetTypeHash(), Vant::TypeHash(0x27C30BF5u));
}

} // namespace TriggerFiltersTest

namespace TriggerFiltersTest {

// Assignment replaces the filter list by clones of the source's, in order; self-assignment keeps all.
TEST(TriggerComponent, AssignmentClonesFilters) {
    Vant::TriggerComponent source(Vant::TriggerOwner_Parent);
    auto name = Vant::MakeUnique<Vant::NameTriggerFilter>(Vant::GetAllocatorCore());
    name->name = Vant::IdString("gate");
    auto relation = Vant::MakeUnique<Vant::TeamRelationTriggerFilter>(Vant::GetAllocatorCore());
    relation->checkParent = false;
    source.filters.push_back(std::move(name));
    source.filters.push_back(std::move(relation));
    source.filters.push_back(Vant::UniquePtr<Vant::TriggerFilter>());
    source.ents.insert(Entity(7));
    source.tag = Vant::IdString("zone");
    source.SetCollision(0x5);
    source.SetEnabled(false);

    Vant::TriggerComponent target;
    for (int i = 0; i < 3; ++i)
        target.filters.push_back(Vant::MakeUnique<Vant::TypeTriggerFilter>(Vant::GetAllocatorCore()));
    target = source;
    ASSERT_EQ(target.filters.size(), 2u);
    EXPECT_NE(target.filters[0].get(), source.filters[0].get());
    auto* clonedName = dynamic_cast<Vant::NameTriggerFilter*>(target.filters[0].get());
    auto* clonedRelation = dynamic_cast<Vant::TeamRelationTriggerFilter*>(target.filters[1].get());
    ASSERT_NE(clonedName, nullptr);
    ASSERT_NE(clonedRelation, nullptr);
    EXPECT_EQ(clonedName->name, Vant::IdString("gate"));
    EXPECT_FALSE(clonedRelation->checkParent);
    EXPECT_EQ(clonedRelation->relationName, Vant::IdString(Vant::StringHash::CalcHash("hostility")));
    EXPECT_EQ(target.ents.size(), 1u);
    EXPECT_EQ(target.tag, Vant::IdString("zone"));
    EXPECT_EQ(target.collision, 0x5u);
    EXPECT_EQ(target.GetOwner(), Vant::TriggerOwner_Parent);
    EXPECT_FALSE(target.enabled);

    Vant::TriggerFilter* kept = target.filters[0].get();
    Vant::TriggerComponent& alias = target;
    target = alias;
    ASSERT_EQ(target.filters.size(), 2u);
    EXPECT_EQ(target.filters[0].get(), kept);

    const Vant::TriggerComponent fresh;
    EXPECT_TRUE(fresh.enabled);
    EXPECT_EQ(fresh.GetOwner(), Vant::TriggerOwner_Self);
}

TEST(TriggerComponent, OwnerTexts) {
    EXPECT_EQ(Vant::ParseTriggerOwner("parent"), 1);
    EXPECT_EQ(Vant::ParseTriggerOwner("self"), 0);
    EXPECT_EQ(Vant::ParseTriggerOwner("PARENT"), 0);
    EXPECT_EQ(Vant::ParseTriggerOwner(""), 0);
    EXPECT_STREQ(Vant::FormatTriggerOwner(1), "parent");
    EXPECT_STREQ(Vant::FormatTriggerOwner(0), "self");
    EXPECT_STREQ(Vant::FormatTriggerOwner(5), "self");
}

} // namespace TriggerFiltersTest
