// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/destruction/DestroySystem.h"
#include "marrowlance/entity/destruction/DestructionLevelSystem.h"

namespace Marrowlance {

DestroySystem::DestroySystem(std::uint64_t) {}
DestroySystem::~DestroySystem() = default;
DestructionLevelSystem::~DestructionLevelSystem() = default;

} // namespace Marrowlance
