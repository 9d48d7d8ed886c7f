#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"

#include <utility>

#include "engine/vant/entity/World.h"
#include "marrowlance/entity/minimap/Minimap.h"
#include "marrowlance/entity/minimap/MinimapSystem.h"
#include "marrowlance/events/ChangeActiveMinimapRequest.h"
#include "marrowlance/events/PlayerControlledEntityChangeEvent.h"
#include "marrowlance/events/PlayerCreatedEvent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Marrowlance {

TamskPointSystem::TamskPointSystem() { m_bigMaps.max_load_factor(1.0f); }

TamskPointSystem::~TamskPointSystem() = default;

void TamskPointSystem::Init(Vant::World& world) {
    Vant::System::Init(world);
    Subscribe<PlayerCreatedEvent>([this](PlayerCreatedEvent& event) { OnPlayerCreated(event); });
    Subscribe<PlayerControlledEntityChangeEvent>(
        [this](PlayerControlledEntityChangeEvent& event) { OnPlayerControlledEntityChange(event); });
}

Minimap* TamskPointSystem::FindBigMap(std::int32_t player) const {
    const auto found = m_bigMaps.find(player);
    return found == m_bigMaps.end() ? nullptr : found->second.get();
}

void TamskPointSystem::OnPlayerCreated(const PlayerCreatedEvent& event) {
    // Found by its class's hash; anything else filed under that name is not asked.
    auto* minimaps =
        m_world ? dynamic_cast<MinimapSystem*>(m_world->GetSystem(Vant::TypeHashOf<MinimapSystem>())) : nullptr;
    if (!minimaps)
        return;
    // A player created again gets a new big map; the old one goes once nobody else holds it.
    m_bigMaps[event.m_playerId] = minimaps->CreateMinimap(event.m_playerId, MinimapType::Big);
}

void TamskPointSystem::OnPlayerControlledEntityChange(const PlayerControlledEntityChangeEvent& event) {
    const std::int32_t player = static_cast<std::int32_t>(event.m_playerId);
    if (m_bigMaps.find(player) == m_bigMaps.end())
        return;
    PostEvent(ChangeActiveMinimapRequest{MinimapType::Small, player});
}

void RegisterTamskPointSystemType(Vant::TypeRegistry& registry) { registry.GetType<TamskPointSystem>(); }

namespace TamskPointSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TamskPointSystem, &RegisterTamskPointSystemType);
} // namespace TamskPointSystemRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::TamskPointSystem);
