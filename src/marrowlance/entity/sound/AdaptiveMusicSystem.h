#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class MusicPlayer;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class AdaptiveMusicSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(AdaptiveMusicSystem)
    explicit AdaptiveMusicSystem(Vant::MusicPlayer* musicPlayer);
    ~AdaptiveMusicSystem() override;
};

} // namespace Marrowlance
