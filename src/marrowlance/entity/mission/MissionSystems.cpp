// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/mission/MissionSystem.h"

namespace Marrowlance {

MissionSystem::~MissionSystem() = default;

} // namespace Marrowlance
