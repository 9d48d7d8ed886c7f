#include "vuz/vant/base/DebugSettings.h"

#include <cstring>

namespace Vant {
namespace {

// Constant-initialised, so the values are right before any static initialiser runs.
CoreBoolSetting g_settings[] = {
    {"show_assert_dialog", kSettingFlagDebug, true, true},
    {"show_crash_dialog", kSettingFlagDebug, true, true},
};

CoreBoolSetting& ShowAssertDialog() { return g_settings[0]; }
CoreBoolSetting& ShowCrashDialog() { return g_settings[1]; }

} // namespace

bool GetShowAssertDialog() { return ShowAssertDialog().value.load(std::memory_order_relaxed); }

void SetShowAssertDialog(bool show) { ShowAssertDialog().value.store(show, std::memory_order_relaxed); }

bool GetShowCrashDialog() { return ShowCrashDialog().value.load(std::memory_order_relaxed); }

void SetShowCrashDialog(bool show) { ShowCrashDialog().value.store(show, std::memory_order_relaxed); }

CoreBoolSetting* FindCoreBoolSetting(const char* name) {
    if (!name)
        return nullptr;
    for (CoreBoolSetting& setting : g_settings) {
        if (std::strcmp(setting.name, name) == 0)
            return &setting;
    }
    return nullptr;
}

CoreBoolSetting* GetCoreBoolSettings(std::uint32_t& count) {
    count = static_cast<std::uint32_t>(sizeof(g_settings) / sizeof(g_settings[0]));
    return g_settings;
}

} // namespace Vant
