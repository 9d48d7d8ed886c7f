// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/fogofwar/FogOfWarSystem.h"

namespace Marrowlance {

FogOfWarSystem::FogOfWarSystem(const Vant::Math::Aabb&) {}
FogOfWarSystem::~FogOfWarSystem() = default;

} // namespace Marrowlance
