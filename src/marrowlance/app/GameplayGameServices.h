#pragma once

#include <cstdint>

#include "marrowlance/app/GameplayServices.h"

namespace Vant {
class Vfs;
} // namespace Vant

namespace Marrowlance {

// What a mission definition gives the map: its generator seed and its size in tiles (0 for "not
// set", as in the file).
struct MissionMapSettings {
    std::uint64_t seed = 0;
    std::int32_t mapSize = 0;
    Vant::UtfString script;
    Vant::UtfString logic;
};

// Reads the "MissionDef" block of a mission file's text. False, with `error` saying why, when the
// block is missing or a value is not a number; `out` is then left as it was.
bool ReadMissionMapSettings(Vant::UtfStringView text, Vant::UtfStringView source, MissionMapSettings& out,
                            Vant::UtfString& error);

// The seed a map is generated with: the configured one when non-zero, else the mission's when
// non-zero, else `now` (seconds since 1970).
std::uint64_t ChooseMapSeed(std::uint64_t configured, std::uint64_t mission, std::uint64_t now);
// The map size: the mission's when non-zero, else the configured one; a difficulty size above 0
// replaces either.
std::int32_t ChooseMapSize(std::int32_t mission, std::int32_t configured, std::int32_t difficulty);

// The gameplay state's services in the running game. Maps are generated from the mission's file
// into the three world slots; the state draws without a GUI scene (there is no GUI yet) as soon as it
// holds rendering access, and with no screen for the statistics overlay its lines go to the log
// once a second.
class GameGameplayServices final : public GameplayServices {
public:
    // `vfs` outlives the services.
    explicit GameGameplayServices(Vant::Vfs& vfs);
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
    bool ReadMission(Vant::UtfStringView path, MissionMapSettings& out);

    Vant::Vfs& m_vfs;
    // Milliseconds of the steady clock; -1 before the first lines.
    std::int64_t m_overlayLoggedAt = -1;
};

} // namespace Marrowlance
