#pragma once

#include <cstdint>

#include "marrowlance/app/GameplayServices.h"

namespace Vant {
class FrameworkEnvironment;
class ResourceManager;
} // namespace Vant

namespace Marrowlance {

// The largest map side, in tiles, that a mission may ask for: 1024 tiles make a million cells, far
// beyond any map and still small enough to hold.
constexpr std::int32_t kMaxMapSizeTiles = 1024;

// Whether a map of `size` tiles on a side can be built; false, with `error` saying why, for a
// negative size or one above kMaxMapSizeTiles.
bool CheckMapSize(std::int32_t size, Vant::UtfString& error);

// The seed a map is generated with: the configured one when non-zero, else the mission's when
// non-zero, else `now` (seconds since 1970).
std::uint64_t ChooseMapSeed(std::uint64_t configured, std::uint64_t mission, std::uint64_t now);
// The map size: the mission's when non-zero, else the configured one; a difficulty size above 0
// replaces either.
std::int32_t ChooseMapSize(std::int32_t mission, std::int32_t configured, std::int32_t difficulty);

// The gameplay state's services in the running game. Maps are generated from the current
// mission's definition (its "MissionDef" resource) into the three world slots; the state draws
// without a GUI scene (there is no GUI yet) as soon as it holds rendering access, and with no screen
// for the statistics overlay its lines go to the log once a second.
class GameGameplayServices final : public GameplayServices {
public:
    // Missions are loaded through the environment's resource manager (the process's manager when
    // there is no environment, or it has none); the environment outlives the services.
    explicit GameGameplayServices(Vant::FrameworkEnvironment* environment = nullptr);
    ~GameGameplayServices() override;

    bool AcquireRenderView(GameplayState& state) override;
    // The console's key bindings hear the input queued since the last frame.
    void DispatchInputs() override;
    // Cursors go to the process's mouse cursor manager, the name's priority given as the scale:
    // registered, shown, then hidden and unregistered.
    std::int32_t RegisterCursor(Vant::UtfStringView name, float scale) override;
    void SetCurrentCursor(std::int32_t id) override;
    void ReleaseCursor(std::int32_t id) override;
    void GenerateMap(GameplayState& state) override;
    void SyncSlotGui(std::int32_t slot, Vant::World* world, float dt) override;

private:
    Vant::ResourceManager* GetResources() const;

    Vant::FrameworkEnvironment* m_environment;
    // Milliseconds of the steady clock; -1 before the first lines.
    std::int64_t m_overlayLoggedAt = -1;
};

} // namespace Marrowlance
