// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/units/spawner/UnitsSpawnerSystem.h"

namespace Marrowlance {

UnitsSpawnerSystem::UnitsSpawnerSystem(std::uint64_t) {}
UnitsSpawnerSystem::~UnitsSpawnerSystem() = default;

} // namespace Marrowlance
