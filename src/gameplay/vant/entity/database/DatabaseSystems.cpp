// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/database/FireSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

FireSystem::~FireSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::FireSystem);
