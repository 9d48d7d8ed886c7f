// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/destruction/ComponentHiderSystem.h"
#include "marrowlance/entity/destruction/DestroySystem.h"
#include "marrowlance/entity/destruction/DestructionLevelSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

DestroySystem::DestroySystem(std::uint64_t) {}
DestroySystem::~DestroySystem() = default;
DestructionLevelSystem::~DestructionLevelSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::ComponentHiderSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::DestructionLevelSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::DestroySystem);
