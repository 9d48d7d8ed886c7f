// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/sound/AdaptiveMusicSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

AdaptiveMusicSystem::AdaptiveMusicSystem(Vant::MusicPlayer*) {}
AdaptiveMusicSystem::~AdaptiveMusicSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::AdaptiveMusicSystem);
