// Out-of-line parts of this directory's systems that have no source of their own yet.

#include <ctime>

#include "gameplay/vant/entity/tree/TreeSystem.h"
#include "gameplay/vant/entity/tree/VegetationSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

TreeSystem::TreeSystem(std::uint64_t) {}
TreeSystem::TreeSystem() : TreeSystem(static_cast<std::uint64_t>(std::time(nullptr))) {}
TreeSystem::~TreeSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::TreeSystem);
VANT_INSTANTIATE_TYPE(Vant::VegetationSystem);
