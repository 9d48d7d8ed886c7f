#include "gameplay/vant/entity/wind/WindSystem.h"

namespace Vant {

WindSystem::~WindSystem() = default;

} // namespace Vant
