#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

class Minimap;
struct PlayerControlledEntityChangeEvent;
struct PlayerCreatedEvent;

// The portal system. Holds each player's big map, which the minimap system makes when the player is
// created; a player whose controlled entity changes goes back to the HUD minimap.
class TamskPointSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TamskPointSystem)
    TamskPointSystem();
    ~TamskPointSystem() override;

    void Init(Vant::World& world) override;

    // The player's big map; null for a player the system has none for.
    Minimap* FindBigMap(std::int32_t player) const;
    const Vant::UnorderedMap<std::int32_t, Vant::SharedPtr<Minimap>>& GetBigMaps() const { return m_bigMaps; }

private:
    void OnPlayerCreated(const PlayerCreatedEvent& event);
    void OnPlayerControlledEntityChange(const PlayerControlledEntityChangeEvent& event);

    Vant::UnorderedMap<std::int32_t, Vant::SharedPtr<Minimap>> m_bigMaps;
};

// Files "TamskPointSystem" (no fields). Queued at start-up.
void RegisterTamskPointSystemType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::TamskPointSystem);
