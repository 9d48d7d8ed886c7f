#include "marrowlance/app/GameplayConfigVariables.h"

#include <cmath>
#include <memory>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigValueText.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/DisplayNameAttribute.h"

namespace Marrowlance {

namespace {

constexpr const char* kGameplayConfigLocation = "marrowlance/app/GameplayConfigVariables";

} // namespace

TimeFactorVariable::TimeFactorVariable() : Vant::ConfigVariable<float>("time_factor", Vant::kConfigFlagDebug, 1.0f) {}

bool TimeFactorVariable::IsUsable(float factor) { return std::isfinite(factor) && factor > 0.0f; }

bool TimeFactorVariable::Accepts(Vant::UtfStringView text) const {
    float parsed = 0.0f;
    return Vant::ConfigValueText::FromText(text, parsed) && IsUsable(parsed);
}

void TimeFactorVariable::SetFromString(Vant::UtfStringView text) {
    float parsed = 0.0f;
    if (!Vant::ConfigValueText::FromText(text, parsed))
        return;
    if (!IsUsable(parsed)) {
        const Vant::UtfString line = "[WARNING] time_factor must be a positive number, `" + Vant::UtfString(text) +
                                     "` refused; it stays " + [this] {
                                         Vant::UtfString value;
                                         GetValueString(value);
                                         return value;
                                     }();
        Vant::Log(line.c_str(), kGameplayConfigLocation);
        return;
    }
    Set(parsed);
}

GameplayConfigVariables::GameplayConfigVariables()
    : appMode("app_mode", Vant::kConfigFlagDebug, Vant::UtfString("game")),
      autosendCrashComment("autosend_crash_comment", Vant::kConfigFlagDebug, Vant::UtfString()),
      benchmarkDelay("benchmark_delay", Vant::kConfigFlagDebug, 0.0f),
      benchmarkLength("benchmark_length", Vant::kConfigFlagDebug, 10.0f),
      benchmarkName("benchmark_name", Vant::kConfigFlagDebug, Vant::UtfString("bench_noname")),
      cheatEnableDebugMenu("cheat_enable_debug_menu", Vant::kConfigFlagDebug, false),
      cheatUnlockAll("cheat_unlock_all", Vant::kConfigFlagDebug, false),
      debugProtectionTimeDisplay("debug_protection_time_display", Vant::kConfigFlagDebug, false),
      demoMode("demo_mode", Vant::kConfigFlagDebug, false),
      enableCollectProfiler("enable_collect_profiler", Vant::kConfigFlagDebug, false),
      enablePauseOnPlatformOverlayEvent("enable_pause_on_platform_overlay_event", Vant::kConfigFlagApplication, true),
      loadingProfiling("loading_profiling", Vant::kConfigFlagDebug, false),
      logSizeWarningThreshold("log_size_warning_threshold", Vant::kConfigFlagDebug, std::uint64_t(0)),
      maxLogicUpdatesPerFrame("max_logic_updates_per_frame", Vant::kConfigFlagDebug, 2),
      mission("mission", Vant::kConfigFlagDebug, Vant::UtfString()),
      saveEnableVarint("save_enable_varint", Vant::kConfigFlagDebug, true),
      saveFormat("save_format", Vant::kConfigFlagDebug, Vant::UtfString("binary")),
      saveUseBitStream("save_use_bit_stream", Vant::kConfigFlagDebug, false),
      showCommingSoon("show_comming_soon", Vant::kConfigFlagDebug, false),
      showIntro("show_intro", Vant::kConfigFlagPlayerProfile, true),
      skipStartupLogos("skip_startup_logos", Vant::kConfigFlagDebug, false),
      onNeutralActivatePositiveEffect("OnNeutralActivatePositiveEffect", Vant::kConfigFlagDebug,
                                      Vant::UtfString("gui/main_menu_accept")),
      onSelectEffect("OnSelectEffect", Vant::kConfigFlagDebug, Vant::UtfString("gui/main_menu_highlight")) {
    enablePauseOnPlatformOverlayEvent.AddAttribute(
        std::make_unique<Vant::DisplayNameAttribute>("gui/menu/settings/pause_on_platform_overlay_event"));
}

bool GameplayConfigVariables::UsesTextArchives() const { return saveFormat.Get() == Vant::UtfString("text"); }

// Made on first use, not during static initialisation: a process must be able to start without any
// allocator (the host may hand its own in first).
GameplayConfigVariables& GetGameplayConfigVariables() {
    static GameplayConfigVariables variables;
    return variables;
}

// The store holds a name only once a file, the command line or a change set it; the declared
// defaults of the two sound settings would otherwise never reach the GUI.
Vant::UtfString ReadGuiSoundEffectText(const Vant::ConfigVarRegistry& registry, Vant::UtfStringView name) {
    Vant::UtfString value;
    if (registry.GetConfig().TryGetValue(name, value))
        return value;
    if (const Vant::ConfigVariableBase* setting = registry.Find(name))
        return setting->GetValueString();
    return Vant::UtfString();
}

Vant::UtfString ReadGuiSoundEffectText(Vant::UtfStringView name) {
    return ReadGuiSoundEffectText(*Vant::ConfigVarRegistry::GetInstance(), name);
}

} // namespace Marrowlance
