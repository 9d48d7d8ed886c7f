// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/sound/AdaptiveMusicSystem.h"

namespace Marrowlance {

AdaptiveMusicSystem::AdaptiveMusicSystem(Vant::MusicPlayer*) {}
AdaptiveMusicSystem::~AdaptiveMusicSystem() = default;

} // namespace Marrowlance
