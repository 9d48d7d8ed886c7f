#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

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

VANT_EXTERN_TYPE(Marrowlance::AdaptiveMusicSystem);
