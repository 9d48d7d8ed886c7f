// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/active/IsActiveSystem.h"

namespace Marrowlance {

IsActiveSystem::IsActiveSystem(Vant::System*, FogOfWarSystem*, const Vant::Math::Aabb&) {}
IsActiveSystem::~IsActiveSystem() = default;

} // namespace Marrowlance
