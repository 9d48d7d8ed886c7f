#include "engine/vant/app/framework/FrameworkConfigVariables.h"

#include <memory>

#include "vuz/vant/config/ConstraintWithRangeAttribute.h"
#include "vuz/vant/config/DisplayNameAttribute.h"

namespace Vant {

FrameworkConfigVariables::FrameworkConfigVariables()
    : benchmarkShowConfig("benchmark_show_config", kConfigFlagDebug, UtfString()),
      benchmarkShowSections("benchmark_show_sections", kConfigFlagDebug, UtfString()),
      soundMixerConfig("sound_mixer_config", kConfigFlagDebug, UtfString("../data_samples/conf/sound_mixer.emx")),
      disableRendering("disable_rendering", kConfigFlagDebug, false),
      renderingInterpolationDelay("rendering_interpolation_delay", kConfigFlagDebug, 33.0f),
      lampContextSupport("lamp_context_support", kConfigFlagApplication, true),
      mouseSensitivity("mouse_sensitivity", kConfigFlagApplication, 1.0f),
      mouseCursorSoftwareMode("mouse_cursor_software_mode", kConfigFlagDebug, false),
      mouseHideIdleCursorLatency("mouse_hide_idle_cursor_latency", kConfigFlagDebug, 0.0f),
      maxBackgroundFps("r_max_background_fps", kConfigFlagDebug, 15.0f),
      maxFps("r_max_fps", kConfigFlagApplication, 0.0f),
      raytracing("r_raytracing", kConfigFlagDebug, UtfString("none")),
      renderResolution("r_render_resolution", kConfigFlagDebug, UtfString()),
      resourceManagerThreadCount("resource_manager_thread_count", kConfigFlagDebug, 2u),
      resourceManagerWorkerBufferCount("resource_manager_worker_buffer_count", kConfigFlagDebug, 32u),
      disableSave("disable_save", kConfigFlagDebug, false) {
    lampContextSupport.AddAttribute(std::make_unique<DisplayNameAttribute>("gui/menu/settings/rgb_highlights"));
    maxFps.AddAttribute(std::make_unique<ConstraintWithRangeAttribute>(30.0, 241.0, 1.0));
    maxFps.AddAttribute(std::make_unique<DisplayNameAttribute>("gui/menu/settings/max_fps"));
    renderResolution.AddAttribute(std::make_unique<DisplayNameAttribute>("gui/menu/settings/render_resolution"));
}

// Made on first use, not during static initialisation: a process must be able to start without any
// allocator (the host may hand its own in first).
FrameworkConfigVariables& GetFrameworkConfigVariables() {
    static FrameworkConfigVariables variables;
    return variables;
}

} // namespace Vant
