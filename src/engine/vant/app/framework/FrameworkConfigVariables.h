#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

// The framework's own settings, registered by name together on first use (the framework's
// constructor makes sure of that before the configuration is read). "load_order" belongs to the
// file system and "task_scheduler_thread_count" to the core settings.
struct FrameworkConfigVariables {
    FrameworkConfigVariables();
    FrameworkConfigVariables(const FrameworkConfigVariables&) = delete;
    FrameworkConfigVariables& operator=(const FrameworkConfigVariables&) = delete;

    ConfigVariable<UtfString> benchmarkShowConfig;
    ConfigVariable<UtfString> benchmarkShowSections;
    ConfigVariable<UtfString> soundMixerConfig;
    ConfigVariable<bool> disableRendering;
    ConfigVariable<float> renderingInterpolationDelay; // milliseconds
    ConfigVariable<bool> lampContextSupport;
    ConfigVariable<float> mouseSensitivity;
    ConfigVariable<bool> mouseCursorSoftwareMode;
    ConfigVariable<float> mouseHideIdleCursorLatency; // seconds; 0 switches the device watch off
    ConfigVariable<float> maxBackgroundFps;
    ConfigVariable<float> maxFps; // 0: no limit, although the settings screen offers 30 to 241
    ConfigVariable<UtfString> raytracing;
    ConfigVariable<UtfString> renderResolution;
    ConfigVariable<std::uint32_t> resourceManagerThreadCount;
    ConfigVariable<std::uint32_t> resourceManagerWorkerBufferCount;
    ConfigVariable<bool> disableSave;
};

// Made, and registered in the process-wide registry, on first call.
FrameworkConfigVariables& GetFrameworkConfigVariables();

} // namespace Vant
