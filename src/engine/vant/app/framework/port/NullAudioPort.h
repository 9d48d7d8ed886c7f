#pragma once

#include "engine/vant/app/framework/port/AudioPort.h"

namespace Vant {

// Nothing plays.
class NullAudioPort final : public AudioPort {
public:
    void StopSoundLibrary() override;
};

} // namespace Vant
