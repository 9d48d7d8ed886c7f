#include "engine/vant/app/framework/port/AudioPort.h"

#include "engine/vant/app/framework/port/SoundDefinitionPort.h"

namespace Vant {

AudioPort::~AudioPort() = default;

bool AudioPort::RestartBackend(const Vector<UtfString>&) { return false; }

void AudioPort::ConfigureMixer(UtfStringView) {}

void AudioPort::SetMasterVolume(float) {}

void AudioPort::SetBusVolume(UtfStringView, float) {}

void AudioPort::AddSoundDefinition(const SharedPtr<SoundDefinitionData>&) {}

void AudioPort::DropCachedAudioFiles(const Vector<UtfString>&) {}

void AudioPort::RewindAudioFiles(const Vector<UtfString>&) {}

void AudioPort::DropSoundLibraryEntries(const Vector<UtfString>&) {}

SoundDefParsersPort& AudioPort::GetSoundDefParsers() {
    // Stateless: one serves every port.
    static SoundDefParsersPort parsers;
    return parsers;
}

} // namespace Vant
