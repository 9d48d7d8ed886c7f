#include "engine/vant/entity/trigger/TriggerFilters.h"

#include <cstddef>

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/TeamMaskText.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/type/TypeComponent.h"
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Records name fields of classes with a virtual base by their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

// A component of a type the world has no manager for is absent, without giving the type an id.
template <class T> const T* FindTriggerComponent(World& world, Entity e) {
    if (!world.GetEcs().FindComponentManager(TypeHashOf<T>()))
        return nullptr;
    return world.GetComponent<T>(e);
}

} // namespace

bool NameTriggerFilter::Filter(World& world, Entity, Entity tested) {
    if (name.IsEmpty() && group.IsEmpty())
        return false;
    const IdComponent* id = FindTriggerComponent<IdComponent>(world, tested);
    if (!id)
        return false;
    if (!name.IsEmpty() && name.GetHash() != id->nameHash.GetHash())
        return true;
    return !group.IsEmpty() && group.GetHash() != id->groupHash.GetHash();
}

bool TeamTriggerFilter::Filter(World& world, Entity, Entity tested) {
    if (team == EMPTY_TEAM)
        return false;
    const TeamComponent* own = FindTriggerComponent<TeamComponent>(world, tested);
    return !(own && (static_cast<std::uint32_t>(team) & static_cast<std::uint32_t>(own->team.ToMask())) != 0);
}

TeamRelationTriggerFilter::TeamRelationTriggerFilter() : relationName(StringHash::CalcHash("hostility")) {}

bool TeamRelationTriggerFilter::Filter(World& world, Entity trigger, Entity tested) {
    const TeamManager* teams = GetTeamManager(world);
    const TeamComponent* testedTeam = FindTriggerComponent<TeamComponent>(world, tested);
    if (checkParent)
        trigger = world.GetParent(trigger);
    const TeamComponent* triggerTeam = FindTriggerComponent<TeamComponent>(world, trigger);
    // A world without a team manager knows no relation.
    if (!triggerTeam || !testedTeam || !teams)
        return true;
    return !teams->HasRelation(StringHash(relationName.GetHash()), triggerTeam->team, testedTeam->team);
}

bool TypeTriggerFilter::Filter(World& world, Entity, Entity tested) {
    if (type == 0)
        return false;
    const TypeComponent* types = FindTriggerComponent<TypeComponent>(world, tested);
    return !(types && (types->type & type) != 0);
}

void RegisterTriggerFilterTypes(TypeRegistry& registry) {
    registry.GetType<TriggerFilter>();
    Type* name = registry.GetType<NameTriggerFilter>();
    if (name->GetFields().empty()) {
        name->AddBase<TriggerFilter>();
        name->AddField<IdString>("name", offsetof(NameTriggerFilter, name));
        name->AddField<IdString>("group", offsetof(NameTriggerFilter, group));
    }
    Type* team = registry.GetType<TeamTriggerFilter>();
    if (team->GetFields().empty()) {
        team->AddBase<TriggerFilter>();
        team->AddField<std::uint32_t>("team", offsetof(TeamTriggerFilter, team)).SetCustomSerializer(&SerializeTeamMaskField);
    }
    Type* relation = registry.GetType<TeamRelationTriggerFilter>();
    if (relation->GetFields().empty()) {
        relation->AddBase<TriggerFilter>();
        relation->AddField<IdString>("relation_name", offsetof(TeamRelationTriggerFilter, relationName));
        relation->AddField<bool>("check_parent", offsetof(TeamRelationTriggerFilter, checkParent));
    }
    Type* type = registry.GetType<TypeTriggerFilter>();
    if (type->GetFields().empty()) {
        type->AddBase<TriggerFilter>();
        type->AddField<std::uint64_t>("type", offsetof(TypeTriggerFilter, type)).SetCustomSerializer(&SerializeTypeMaskField);
    }
}

namespace TriggerFilterRegistration {
VANT_QUEUE_TYPE_REGISTRATION(NameTriggerFilter, &RegisterTriggerFilterTypes);
} // namespace TriggerFilterRegistration

} // namespace Vant

#pragma GCC diagnostic pop
