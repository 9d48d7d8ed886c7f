#include "engine/vant/entity/team/WorldTeams.h"

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/SingletonSet.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace {

const TypeInstanceHolder* FindTeamManagerHolder(World& world) {
    SingletonSet& set = world.GetEcs().GetSingletons().set;
    const Type* type = TypeRegistry::GetInstance()->FindType(TypeHashOf<TeamManager>());
    if (!type)
        return nullptr;
    // Holders compare by type hash alone: an empty one finds the filed instance.
    TypeInstanceHolder key;
    key.Adopt(*type, nullptr);
    const auto found = set.find(key);
    return found != set.end() && !found->IsEmpty() ? &*found : nullptr;
}

} // namespace

TeamManager* GetTeamManager(World& world) {
    const TypeInstanceHolder* holder = FindTeamManagerHolder(world);
    return holder ? static_cast<TeamManager*>(holder->GetData()) : nullptr;
}

bool CopyDefaultTeamManager(World& world) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterTeamTypes(registry);
    if (GetTeamManager(world))
        return false;
    const Type* type = registry.FindType(TypeHashOf<TeamManager>());
    SingletonSet& set = world.GetEcs().GetSingletons().set;
    TypeInstanceHolder holder(*type);
    // An empty holder of the type may sit in the set; the new one takes its place.
    set.erase(holder);
    auto inserted = set.insert(std::move(holder)).first;
    *static_cast<TeamManager*>(inserted->GetData()) = TeamManager::GetDefault();
    return true;
}

TeamId GetTeamId(World& world, UtfStringView name) {
    const TeamManager* manager = GetTeamManager(world);
    return manager ? manager->GetTeamId(name) : TeamId();
}

TeamMask GetTeamMask(World& world, UtfStringView names) {
    const TeamManager* manager = GetTeamManager(world);
    return manager ? manager->GetTeamMask(names) : EMPTY_TEAM;
}

TeamId GetEntityTeam(World& world, Entity e) {
    // A parent chain that loops (which SetParent refuses) still ends: no walk is longer than the
    // world has entities.
    const std::int64_t limit = static_cast<std::int64_t>(world.GetEntityCount()) + 2;
    Entity at = e;
    for (std::int64_t step = 0; step < limit; ++step) {
        if (const TeamComponent* team = world.GetComponent<TeamComponent>(at))
            return team->team;
        const ParentComponent* link = world.GetComponent<ParentComponent>(at);
        if (!link)
            return TeamId();
        at = link->parent;
    }
    return TeamId();
}

void CopyTeam(World& world, EntityCommandBuffer& buffer, Entity target, Entity source) {
    const TeamId team = GetEntityTeam(world, source);
    if (!team.IsValid())
        return;
    if (TeamComponent* own = world.GetComponentForWrite<TeamComponent>(target)) {
        own->team = team;
        return;
    }
    if (TeamComponent* added = buffer.AddComponent<TeamComponent>(target))
        added->team = team;
}

void CopyTeamImmediate(World& world, Entity target, Entity source) {
    const TeamId team = GetEntityTeam(world, source);
    if (!team.IsValid() || !world.IsAlive(target))
        return;
    if (TeamComponent* own = world.GetComponentForWrite<TeamComponent>(target)) {
        own->team = team;
        return;
    }
    world.CreateComponentManager<TeamComponent>();
    // The created observers see the component as it is made: without a team.
    if (TeamComponent* added = world.AddComponent<TeamComponent>(target, TeamComponent{}))
        added->team = team;
}

void RegisterTeamComponents(World& world) {
    RegisterTeamTypes(*TypeRegistry::GetInstance());
    world.CreateComponentManager<TeamComponent>();
    world.CreateComponentManager<TeamInheritanceComponent>();
    world.CreateComponentManager<EnemyTeamComponent>();
    world.CreateComponentManager<WreckTeamComponent>();
}

} // namespace Vant
