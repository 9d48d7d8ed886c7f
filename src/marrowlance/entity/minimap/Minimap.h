#pragma once

#include <cstdint>

#include "marrowlance/events/MinimapType.h"

namespace Vant {
class World;
}

namespace Marrowlance {

class GameplayState;

// One minimap of a player: which kind it is, whether it is the one shown and whether it shows
// interference. The minimap system makes it; the HUD and the portal system hold shares of it.
// Its screen, menu and input mappers come with the GUI.
class Minimap {
public:
    Minimap(std::int32_t player, GameplayState* gameplayState, Vant::World* world, MinimapType kind);
    ~Minimap();
    Minimap(const Minimap&) = delete;
    Minimap& operator=(const Minimap&) = delete;

    // Shows or hides the minimap.
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    void SetInterference(bool on) { m_interference = on; }
    bool HasInterference() const { return m_interference; }

    std::int32_t GetPlayer() const { return m_player; }
    MinimapType GetKind() const { return m_kind; }
    GameplayState* GetGameplayState() const { return m_gameplayState; }
    Vant::World* GetWorld() const { return m_world; }

private:
    std::int32_t m_player;
    bool m_active = false;
    GameplayState* m_gameplayState;
    Vant::World* m_world;
    MinimapType m_kind;
    bool m_interference = false;
};

} // namespace Marrowlance
