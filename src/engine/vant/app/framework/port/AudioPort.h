#pragma once

namespace Vant {

// The audio side that the framework stops at shutdown, until the audio engine lands.
class AudioPort {
public:
    AudioPort() = default;
    AudioPort(const AudioPort&) = delete;
    AudioPort& operator=(const AudioPort&) = delete;
    virtual ~AudioPort();

    // Stops the sound library's playback.
    virtual void StopSoundLibrary() = 0;
};

} // namespace Vant
