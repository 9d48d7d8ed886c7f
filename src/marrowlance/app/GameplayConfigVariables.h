#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {
class ConfigVarRegistry;
}

namespace Marrowlance {

// Game speed against real time. Only positive finite values are taken: the catch-up loop of the
// gameplay state divides by it, so a zero, negative or not-a-number value from the console or a file
// is refused with a message and the old value kept.
class TimeFactorVariable final : public Vant::ConfigVariable<float> {
public:
    TimeFactorVariable();

    void SetFromString(Vant::UtfStringView text) override;
    bool Accepts(Vant::UtfStringView text) const override;

    static bool IsUsable(float factor);
};

// The game's own settings, registered by name together on first use, before the configuration is
// read (the game's entry makes sure of that).
struct GameplayConfigVariables {
    GameplayConfigVariables();
    GameplayConfigVariables(const GameplayConfigVariables&) = delete;
    GameplayConfigVariables& operator=(const GameplayConfigVariables&) = delete;

    // What the start-up opens: "menu", "game", "benchmark" or "autoplay".
    Vant::ConfigVariable<Vant::UtfString> appMode;
    // Given to the crash reporter with every report; set, reports are sent without asking.
    Vant::ConfigVariable<Vant::UtfString> autosendCrashComment;
    Vant::ConfigVariable<float> benchmarkDelay;  // seconds
    Vant::ConfigVariable<float> benchmarkLength; // seconds
    Vant::ConfigVariable<Vant::UtfString> benchmarkName;
    Vant::ConfigVariable<bool> cheatEnableDebugMenu;
    Vant::ConfigVariable<bool> cheatUnlockAll;
    Vant::ConfigVariable<bool> debugProtectionTimeDisplay; // read by no code; scripts and files may use it
    // Menu screens, the loading state and the end-of-game screen branch on it.
    Vant::ConfigVariable<bool> demoMode;
    // Whether the application's collecting profiler plug-in receives the profiler's scopes.
    Vant::ConfigVariable<bool> enableCollectProfiler;
    Vant::ConfigVariable<bool> enablePauseOnPlatformOverlayEvent;
    Vant::ConfigVariable<bool> loadingProfiling;
    // Read by no code: registered so that files, the command line and the console accept the name.
    Vant::ConfigVariable<std::uint64_t> logSizeWarningThreshold;
    // Below zero: no cap. The catch-up loop still ends, as a frame never runs more steps than it owes.
    Vant::ConfigVariable<std::int32_t> maxLogicUpdatesPerFrame;
    Vant::ConfigVariable<Vant::UtfString> mission;
    Vant::ConfigVariable<bool> saveEnableVarint;
    Vant::ConfigVariable<Vant::UtfString> saveFormat; // exactly "text" selects text archives
    Vant::ConfigVariable<bool> saveUseBitStream;
    Vant::ConfigVariable<bool> showCommingSoon;
    Vant::ConfigVariable<bool> showIntro;
    // The start-up leaves the logos as soon as the main resources are ready.
    Vant::ConfigVariable<bool> skipStartupLogos;
    TimeFactorVariable timeFactor;
    // Sounds of two GUI navigation events, named as the GUI looks them up: event name + "Effect".
    Vant::ConfigVariable<Vant::UtfString> onNeutralActivatePositiveEffect;
    Vant::ConfigVariable<Vant::UtfString> onSelectEffect;

    // Whether saves and snapshots are written and read as text rather than binary.
    bool UsesTextArchives() const;
};

// Made, and registered in the process-wide registry, on first call.
GameplayConfigVariables& GetGameplayConfigVariables();

// The sound of a GUI navigation event, by the name the GUI looks it up under (event name +
// "Effect"): the configuration's text under that name when a source set one, else the value of the
// setting registered under it (its default until changed), else empty.
Vant::UtfString ReadGuiSoundEffectText(const Vant::ConfigVarRegistry& registry, Vant::UtfStringView name);
Vant::UtfString ReadGuiSoundEffectText(Vant::UtfStringView name);

} // namespace Marrowlance
