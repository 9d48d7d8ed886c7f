#include "engine/vant/entity/team/TeamSystem.h"

#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/ParentComponentManager.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

// Made on first use, not at static initialisation: a process picks its allocators first.
struct TeamSettingVariables {
    ConfigVariable<bool> showTeamIds{"r_show_team_ids", kConfigFlagDebug, false};
    // Kept for the data that sets it; nothing reads it.
    ConfigVariable<std::int32_t> spatialDepth{"g_team_spatial_depth", kConfigFlagDebug, 5};
};

TeamSettingVariables& TeamSettings() {
    static TeamSettingVariables variables;
    return variables;
}

} // namespace

TeamSystem::TeamSystem() = default;
TeamSystem::~TeamSystem() = default;

const char* TeamSystem::GetTypeName() const { return "TeamSystem"; }

TypeHash TeamSystem::GetTypeHash() const { return MakeTypeHash("TeamSystem"); }

void TeamSystem::Init(World& world) {
    TeamSettings();
    RegisterTeamTypes(*TypeRegistry::GetInstance());
    RegisterHierarchyComponentTypes(*TypeRegistry::GetInstance());
    world.CreateComponentManager<TeamInheritanceComponent>();
    world.CreateComponentManager<ParentComponent, ParentComponentManager>();
    m_readMask = world.MakeSignature<TeamInheritanceComponent, ParentComponent>();
    world.CreateComponentManager<TeamComponent>();
    m_writeMask = world.MakeSignature<TeamComponent>();
}

void TeamSystem::Update(float) {
    World& world = *m_world;
    if (TeamSettings().showTeamIds.Get()) {
        static constexpr float kTeamIdColour[4] = {1.0f, 1.0f, 0.878f, 1.0f};
        DebugScreenText& screen = DebugScreenText::GetInstance();
        world.ForEach<const TransformComponent, const TeamComponent>(
            [&screen](Entity, const TransformComponent& transform, const TeamComponent& team) {
                const UtfString text = UtfString::Format("%d", static_cast<std::int32_t>(team.team.GetValue()));
                screen.AddWorldText(transform.world.position, UtfStringView(text.c_str(), text.size()), kTeamIdColour,
                                    "");
            });
    }
    // Inherited teams of entities that have their component, where it or the tag changed.
    world.ForEachChanged<EcsFilter<TeamComponent, TeamInheritanceComponent>, TeamComponent,
                         const TeamInheritanceComponent, const ParentComponent>(
        GetLastRunVersion(),
        [&world](Entity, TeamComponent& own, const TeamInheritanceComponent&, const ParentComponent& link) {
            const TeamId inherited = GetEntityTeam(world, link.parent);
            if (inherited.IsValid())
                own.team = inherited;
        });

    // Entities that inherit but have no component yet get one by command.
    const ComponentMask withTeam = world.MakeSignature<TeamComponent>();
    EntityCommandBuffer& buffer = GetCommandBuffer();
    world.ForEach<const TeamInheritanceComponent, const ParentComponent>(
        [&](Entity e, const TeamInheritanceComponent&, const ParentComponent& link) {
            if (!(world.GetEcs().GetSignature(e) & withTeam).IsEmpty())
                return;
            const TeamId inherited = GetEntityTeam(world, link.parent);
            if (!inherited.IsValid())
                return;
            if (TeamComponent* added = buffer.AddComponent<TeamComponent>(e))
                added->team = inherited;
        });
}

void RegisterTeamSystemType(TypeRegistry& registry) { registry.GetType<TeamSystem>(); }

namespace TeamSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TeamSystem, &RegisterTeamSystemType);
} // namespace TeamSystemRegistration

} // namespace Vant
