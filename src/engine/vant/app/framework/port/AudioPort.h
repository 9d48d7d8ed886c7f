#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class SoundDefParsersPort;
struct SoundDefinitionData;

// The audio side that the framework drives, until the audio engine lands: the audio backend (which
// may be absent: the base has none), its file loader and the sound library.
class AudioPort {
public:
    AudioPort() = default;
    AudioPort(const AudioPort&) = delete;
    AudioPort& operator=(const AudioPort&) = delete;
    virtual ~AudioPort();

    // Stops the sound library's playback.
    virtual void StopSoundLibrary() = 0;
    // Restarts the audio backend with the console tokens of the request; false when there is no
    // backend. The base has none.
    virtual bool RestartBackend(const Vector<UtfString>& tokens);

    // The application configures its mixer from the `sound_mixer_config` file.
    virtual void ConfigureMixer(UtfStringView config);
    virtual void SetMasterVolume(float volume);
    virtual void SetBusVolume(UtfStringView bus, float volume);
    // The sound library takes the definition.
    virtual void AddSoundDefinition(const SharedPtr<SoundDefinitionData>& definition);
    // Audio files ("wav", "ogg") appeared: the loader drops what it cached of them.
    virtual void DropCachedAudioFiles(const Vector<UtfString>& paths);
    // Audio files changed: the backend rewinds its open sources that read them, then the loader
    // drops what it cached of them.
    virtual void RewindAudioFiles(const Vector<UtfString>& paths);
    // Files changed: the sound library drops its cached entries of them.
    virtual void DropSoundLibraryEntries(const Vector<UtfString>& paths);
    // The parsers of sound definition blocks; the base's accept every block.
    virtual SoundDefParsersPort& GetSoundDefParsers();
};

} // namespace Vant
