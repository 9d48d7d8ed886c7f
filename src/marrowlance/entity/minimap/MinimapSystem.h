#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "marrowlance/events/MinimapType.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

class GameplayState;
class Minimap;
struct ChangeActiveMinimapRequest;
struct ChangeMinimapStateRequest;
struct MinimapSystemComponent;

// Keeps one minimap per kind and the world's minimap record, switches the shown minimap and counts
// interferences. The geometry and marker passes arrive with the minimap renderables.
class MinimapSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MinimapSystem)
    explicit MinimapSystem(GameplayState* state);
    ~MinimapSystem() override;

    // Registers the record's manager and the two request handlers.
    void Init(Vant::World& world) override;
    // Takes the world's minimap record, or makes one on an entity of its own.
    void OnStart() override;
    // Shows the minimap of the active kind when it is not shown yet.
    void Update(float dt) override;

    // A new minimap of the kind for the player, replacing the system's share of an older one of that
    // kind; it shows interference when one runs.
    Vant::SharedPtr<Minimap> CreateMinimap(std::int32_t player, MinimapType kind);
    // Null for a kind without a minimap.
    Minimap* FindMinimap(MinimapType kind) const;
    // The world's minimap record, looked up through its entity (stored components may move); null
    // before the start.
    MinimapSystemComponent* GetMinimapComponent() const;
    Vant::Entity GetMinimapEntity() const { return m_entity; }

private:
    void OnChangeActiveMinimap(const ChangeActiveMinimapRequest& request);
    void OnChangeMinimapState(const ChangeMinimapStateRequest& request);

    Vant::FlatMap<MinimapType, Vant::SharedPtr<Minimap>> m_minimaps;
    GameplayState* m_gameplayState;
    Vant::Entity m_entity;
};

// Files "MinimapSystem" (no fields). Queued at start-up.
void RegisterMinimapSystemType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::MinimapSystem);
