#include "gameplay/vant/entity/wind/WindSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

WindSystem::~WindSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::WindSystem);
