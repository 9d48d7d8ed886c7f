#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/physics/PhysicsGroupIds.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/TeamMaskText.h"
#include "engine/vant/entity/team/TeamRelation.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/trigger/TriggerComponent.h"
#include "engine/vant/entity/trigger/TriggerFilters.h"
#include "engine/vant/entity/type/TypeComponent.h"
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/TextSerializer.h"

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

Vant::PhysicsGroupIds Groups() {
    Vant::PhysicsGroupIds groups;
    groups.SetGroupNames({Vant::UtfString("default"), Vant::UtfString("player"), Vant::UtfString("terrain")});
    return groups;
}

TEST(PhysicsGroupIds, MaskTexts) {
    const Vant::PhysicsGroupIds groups = Groups();
    struct Case {
        const char* text;
        std::uint32_t mask;
        const char* written;
    } cases[] = {
        {"", 0, ""},
        {"default", 0x1, "default"},
        {"terrain|player", 0x6, "player|terrain"},
        {"player||player", 0x2, "player"},
        // A name outside the matrix is reported and left out; the rest still counts.
        {"player|lava", 0x2, "player"},
        {"Player", 0, ""},
    };
    for (const Case& c : cases) {
        const std::uint32_t mask = Vant::ParsePhysicsGroupMask(groups, c.text, "test");
        EXPECT_EQ(mask, c.mask) << c.text;
        EXPECT_EQ(std::string(Vant::FormatPhysicsGroupMask(groups, mask).c_str()), c.written) << c.text;
    }
    // Bits without a group write nothing.
    EXPECT_EQ(std::string(Vant::FormatPhysicsGroupMask(groups, 0x80000004u).c_str()), "terrain");
    EXPECT_EQ(groups.GetGroupId("terrain"), 2u);
    EXPECT_TRUE(groups.GetGroupName(7).empty());
}

TEST(PhysicsGroupIdsDeathTest, UnknownGroupEndsTheProcess) {
    const Vant::PhysicsGroupIds groups = Groups();
    EXPECT_DEATH(groups.GetGroupId("lava"), "Invalid physics group: lava not inside collision matrix!");
}

TEST(TriggerTextForms, TeamMasks) {
    Vant::TeamManager teams;
    const std::uint32_t red = teams.GetOrRegisterTeamId("red").ToMask();
    const std::uint32_t blue = teams.GetOrRegisterTeamId("blue").ToMask();
    EXPECT_EQ(Vant::ParseTeamMaskText(teams, "red|blue"), red | blue);
    EXPECT_EQ(Vant::ParseTeamMaskText(teams, "red|ghost"), red);
    EXPECT_EQ(Vant::ParseTeamMaskText(teams, "all"), 0xFFFFFFFFu);
    EXPECT_EQ(Vant::ParseTeamMaskText(teams, ""), 0u);
    EXPECT_EQ(std::string(Vant::FormatTeamMaskText(teams, static_cast<Vant::TeamMask>(red | blue)).c_str()), "red|blue");
    EXPECT_EQ(std::string(Vant::FormatTeamMaskText(teams, static_cast<Vant::TeamMask>(0xFFFFFFFFu)).c_str()), "all");
}

// The trigger component's record writes its masks and owner as names and reads them back; the
// filters keep their dynamic types.
TEST(TriggerTextForms, ComponentRoundTrip) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterTriggerComponentType(registry);
    Vant::PhysicsGroupIds& groups = Vant::PhysicsGroupIds::GetInstance();
    const Vant::PhysicsGroupIds saved = groups;
    groups.SetGroupNames({Vant::UtfString("default"), Vant::UtfString("player"), Vant::UtfString("terrain")});
    Vant::TeamManager& teams = Vant::TeamManager::GetDefault();
    const std::uint32_t guards = teams.GetOrRegisterTeamId("trigger_text_guards").ToMask();
    const std::uint64_t wall = Vant::TypeIds::ToMask(Vant::TypeIds::GetInstance().GetOrCreateTypeId("trigger_text_wall"));

    const Vant::Type* type = registry.FindType(Vant::TypeHashOf<Vant::TriggerComponent>());
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const Vant::FieldTableEntry& entry : type->GetFields())
        fields.push_back(std::string(entry.field.GetName()) + ":" + entry.field.GetType()->GetName());
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"Filters:Vector_TriggerFilter4", "Shapes:Vector_PhysicsShape2",
                                                "collision:uint", "enabled:bool", "ents:FlatSet_Entity",
                                                "owner:int", "tag:IdString"}));

    Vant::TriggerComponent source(Vant::TriggerOwner_Parent);
    auto team = Vant::MakeUnique<Vant::TeamTriggerFilter>(Vant::GetAllocatorCore());
    team->team = static_cast<Vant::TeamMask>(guards);
    source.filters.push_back(std::move(team));
    auto types = Vant::MakeUnique<Vant::TypeTriggerFilter>(Vant::GetAllocatorCore());
    types->type = wall;
    source.filters.push_back(std::move(types));
    source.SetCollision(0x6);
    source.SetEnabled(false);

    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting, &registry);
        ASSERT_TRUE(writer.Serialize(*type, &source));
    }
    const Vant::PTree& written = tree.GetChild("TriggerComponent");
    EXPECT_EQ(std::string(written.GetString("collision", "?").c_str()), "player|terrain");
    EXPECT_EQ(std::string(written.GetString("owner", "?").c_str()), "parent");

    Vant::TriggerComponent read;
    {
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading, &registry);
        ASSERT_TRUE(reader.Serialize(*type, &read));
    }
    EXPECT_EQ(read.collision, 0x6u);
    EXPECT_EQ(read.owner, Vant::TriggerOwner_Parent);
    EXPECT_FALSE(read.enabled);
    ASSERT_EQ(read.filters.size(), 2u);
    auto* readTeam = dynamic_cast<Vant::TeamTriggerFilter*>(read.filters[0].get());
    auto* readType = dynamic_cast<Vant::TypeTriggerFilter*>(read.filters[1].get());
    ASSERT_NE(readTeam, nullptr);
    ASSERT_NE(readType, nullptr);
    EXPECT_EQ(static_cast<std::uint32_t>(readTeam->team), guards);
    EXPECT_EQ(readType->type, wall);
    groups = saved;
}

} // namespace TriggerFiltersTest
