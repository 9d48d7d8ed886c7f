// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/database/FireSystem.h"

namespace Vant {

FireSystem::~FireSystem() = default;

} // namespace Vant
