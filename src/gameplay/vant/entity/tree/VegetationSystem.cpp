#include "gameplay/vant/entity/tree/VegetationSystem.h"

namespace Vant {

VegetationSystem::~VegetationSystem() = default;

} // namespace Vant
