#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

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
    // Restarts the audio backend with the console tokens of the request; false when there is no
    // backend. The base has none.
    virtual bool RestartBackend(const Vector<UtfString>& tokens);
};

} // namespace Vant
