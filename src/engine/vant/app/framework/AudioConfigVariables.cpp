#include "engine/vant/app/framework/AudioConfigVariables.h"

namespace Vant {

AudioConfigVariables::AudioConfigVariables()
    : volumeMaster("volume_master", kConfigFlagApplication, 1.0f),
      volumeSfx("volume_sfx", kConfigFlagApplication, 1.0f), volumeMusic("volume_music", kConfigFlagApplication, 1.0f),
      volumeDialog("volume_dialog", kConfigFlagApplication, 1.0f),
      volumeEvent("volume_event", kConfigFlagApplication, 1.0f),
      volumeAnnouncement("volume_announcement", kConfigFlagApplication, 1.0f) {}

AudioConfigVariables& GetAudioConfigVariables() {
    static AudioConfigVariables variables;
    return variables;
}

} // namespace Vant
