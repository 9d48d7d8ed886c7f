#pragma once

#include <atomic>
#include <cstdint>

namespace Vant {

// A boolean setting that the core declares before the configuration registry exists. The
// registry finds these records by name and registers them as its own variables.
struct CoreBoolSetting {
    const char* name;
    std::uint32_t flags;
    bool defaultValue;
    std::atomic<bool> value;
};

// Debug or tuning setting.
constexpr std::uint32_t kSettingFlagDebug = 4;

// "show_assert_dialog": assertion-like reports show the developer box with its assertion buttons.
bool GetShowAssertDialog();
void SetShowAssertDialog(bool show);
// "show_crash_dialog": the fatal abort shows the developer box before raising its exception.
bool GetShowCrashDialog();
void SetShowCrashDialog(bool show);

// The record of a core setting by name; null when the core declares no setting of that name.
CoreBoolSetting* FindCoreBoolSetting(const char* name);
// All core settings, for the registry to register at start-up.
CoreBoolSetting* GetCoreBoolSettings(std::uint32_t& count);

} // namespace Vant
