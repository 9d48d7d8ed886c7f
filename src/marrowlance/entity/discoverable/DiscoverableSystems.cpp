// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/discoverable/DiscoverableSystem.h"
#include "marrowlance/entity/discoverable/InteractiveSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

DiscoverableSystem::DiscoverableSystem(std::uint64_t, bool) {}
DiscoverableSystem::~DiscoverableSystem() = default;
InteractiveSystem::~InteractiveSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::DiscoverableSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::InteractiveSystem);
