// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/water/WaterSystem.h"

namespace Vant {

WaterSystem::~WaterSystem() = default;

} // namespace Vant
