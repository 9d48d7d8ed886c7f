#pragma once

#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

// The six volume settings (application settings, 0 silent to 1 full) that the framework binds to
// the audio backend, until the audio engine declares them: master, "sfx", "music", "voiceover" (for
// dialog), "event" and "announcement".
struct AudioConfigVariables {
    AudioConfigVariables();

    ConfigVariable<float> volumeMaster;
    ConfigVariable<float> volumeSfx;
    ConfigVariable<float> volumeMusic;
    ConfigVariable<float> volumeDialog;
    ConfigVariable<float> volumeEvent;
    ConfigVariable<float> volumeAnnouncement;
};

// Made on first use, in the process-wide registry.
AudioConfigVariables& GetAudioConfigVariables();

} // namespace Vant
