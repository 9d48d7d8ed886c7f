#include "marrowlance/entity/minimap/MinimapSystem.h"

#include <utility>

#include "engine/vant/entity/SystemComponents.h"
#include "engine/vant/entity/WorldQuery.h"
#include "marrowlance/entity/minimap/Minimap.h"
#include "marrowlance/entity/minimap/MinimapSystemComponent.h"
#include "marrowlance/events/ChangeActiveMinimapRequest.h"
#include "marrowlance/events/ChangeMinimapStateRequest.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Marrowlance {

MinimapSystem::MinimapSystem(GameplayState* state) : m_gameplayState(state) {}

MinimapSystem::~MinimapSystem() = default;

void MinimapSystem::Init(Vant::World& world) {
    Vant::System::Init(world);
    RegisterMinimapSystemComponentType(*Vant::TypeRegistry::GetInstance());
    OwnComponents<MinimapSystemComponent>(world);
    Subscribe<ChangeActiveMinimapRequest>(
        [this](ChangeActiveMinimapRequest& request) { OnChangeActiveMinimap(request); });
    Subscribe<ChangeMinimapStateRequest>([this](ChangeMinimapStateRequest& request) { OnChangeMinimapState(request); });
}

void MinimapSystem::OnStart() {
    Vant::World& world = *m_world;
    // A loaded world, or one built from a blueprint, brings its record along.
    Vant::Entity found;
    world.ForEach<const MinimapSystemComponent>([&found](Vant::Entity e, const MinimapSystemComponent&) {
        if (found == Vant::Entity())
            found = e;
    });
    if (found == Vant::Entity()) {
        found = world.CreateEntity();
        if (!world.AddComponent<MinimapSystemComponent>(found, MinimapSystemComponent()))
            return;
    }
    m_entity = found;
}

MinimapSystemComponent* MinimapSystem::GetMinimapComponent() const {
    if (!m_world || !m_world->IsAlive(m_entity))
        return nullptr;
    return m_world->GetComponentForWrite<MinimapSystemComponent>(m_entity);
}

Minimap* MinimapSystem::FindMinimap(MinimapType kind) const {
    const auto found = m_minimaps.find(kind);
    return found == m_minimaps.end() ? nullptr : found->second.get();
}

Vant::SharedPtr<Minimap> MinimapSystem::CreateMinimap(std::int32_t player, MinimapType kind) {
    Vant::SharedPtr<Minimap> minimap =
        Vant::MakeShared<Minimap>(Vant::GetAllocatorCore(), player, m_gameplayState, m_world, kind);
    const MinimapSystemComponent* component = GetMinimapComponent();
    minimap->SetInterference(component && component->interferences > 0);
    m_minimaps[kind] = minimap;
    return minimap;
}

void MinimapSystem::Update(float) {
    Vant::ProfilerScope scope("MinimapSystem:Update");
    const MinimapSystemComponent* component = GetMinimapComponent();
    if (!component)
        return;
    // No minimap of the active kind (a world without the HUD): nothing to show.
    Minimap* active = FindMinimap(component->minimap_type);
    if (active && !active->IsActive())
        active->SetActive(true);
}

void MinimapSystem::OnChangeActiveMinimap(const ChangeActiveMinimapRequest& request) {
    MinimapSystemComponent* component = GetMinimapComponent();
    // A kind nobody made would leave the next steps without a minimap to show.
    if (!component || component->minimap_type == request.m_kind || !FindMinimap(request.m_kind))
        return;
    if (Minimap* current = FindMinimap(component->minimap_type))
        current->SetActive(false);
    // The new kind is shown at the next step.
    component->minimap_type = request.m_kind;
}

void MinimapSystem::OnChangeMinimapState(const ChangeMinimapStateRequest& request) {
    MinimapSystemComponent* component = GetMinimapComponent();
    if (!component)
        return;
    component->interferences += request.m_state == 1 ? 1 : -1;
    // The display follows only the crossings between none and one.
    if (component->interferences != 0 && component->interferences != 1)
        return;
    for (const auto& entry : m_minimaps)
        entry.second->SetInterference(component->interferences > 0);
}

void RegisterMinimapSystemType(Vant::TypeRegistry& registry) { registry.GetType<MinimapSystem>(); }

namespace MinimapSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(MinimapSystem, &RegisterMinimapSystemType);
} // namespace MinimapSystemRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::MinimapSystem);
