#include "marrowlance/entity/turret/TargetFinderSystem.h"

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/type/TypeComponent.h"
#include "gameplay/vant/entity/component/HealthComponent.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/math/Aabb.h"

namespace Marrowlance {

namespace {

// The game's stealth marker lives with the game's components; found by its name's hash.
constexpr const char* kTargetFinderStealthName = "StealthComponent";

enum TargetFinderPass : int { kTypedVisible = 0, kTypedStealth = 1, kUntypedStealth = 2, kUntypedVisible = 3 };

} // namespace

TargetFinderSystem::TargetFinderSystem(const Vant::Math::Aabb& mapBounds, int cellLevels)
    : m_index(mapBounds, cellLevels) {}

TargetFinderSystem::~TargetFinderSystem() = default;

void TargetFinderSystem::Update(float, Vant::SystemExecutionContext&) {
    Vant::ProfilerScope scope("UpdatePossibleTargets");
    UpdatePossibleTargets();
}

void TargetFinderSystem::UpdatePossibleTargets() {
    m_index.Clear();
    for (Vant::Vector<Candidate>& pass : m_candidates)
        pass.clear();
    if (!m_world)
        return;
    Vant::World& world = *m_world;
    const Vant::Ecs& store = world.GetEcs();
    const Vant::ComponentIdRegistry& ids = store.GetComponentIdRegistry();
    const std::uint32_t typeId = ids.FindId(Vant::TypeHashOf<Vant::TypeComponent>());
    const std::uint32_t stealthId = ids.FindId(Vant::MakeTypeHash(kTargetFinderStealthName));
    const Vant::TeamManager* teams = Vant::GetTeamManager(world);
    world.ForEach<const Vant::TransformComponent, const Vant::TeamComponent, const Vant::HealthComponent>(
        [&](Vant::Entity e, const Vant::TransformComponent& transform, const Vant::TeamComponent& team,
            const Vant::HealthComponent&) {
            const Vant::ComponentMask signature = store.GetSignature(e);
            const bool typed = typeId != Vant::ComponentIdRegistry::kNoId && signature.Test(typeId);
            const bool stealth = stealthId != Vant::ComponentIdRegistry::kNoId && signature.Test(stealthId);
            Candidate c;
            c.position = transform.world.position;
            c.entity = e;
            if (typed)
                if (const Vant::TypeComponent* type = world.GetComponent<Vant::TypeComponent>(e))
                    c.typeMask = static_cast<std::uint32_t>(type->type);
            c.teamMask = teams ? static_cast<std::uint32_t>(teams->GetHierarchicalTeamMask(team.team)) : 0u;
            const int pass =
                typed ? (stealth ? kTypedStealth : kTypedVisible) : (stealth ? kUntypedStealth : kUntypedVisible);
            m_candidates[pass].push_back(c);
        });
    for (int pass = 0; pass < 4; ++pass) {
        const bool stealth = pass == kTypedStealth || pass == kUntypedStealth;
        for (const Candidate& c : m_candidates[pass])
            m_index.Insert(c.position, c.entity, c.typeMask, c.teamMask, stealth);
    }
    m_index.ClearBlockTails();
}

TargetSphereFinder MakeFindInSphere(Vant::World& world) {
    const auto* finder =
        dynamic_cast<const TargetFinderSystem*>(world.GetSystem(Vant::TypeHashOf<TargetFinderSystem>()));
    return TargetSphereFinder(finder ? &finder->GetIndex().GetRoot() : nullptr, GetPlayerTeamBit(world));
}

} // namespace Marrowlance
