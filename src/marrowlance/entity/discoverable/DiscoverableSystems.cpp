// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/discoverable/DiscoverableSystem.h"
#include "marrowlance/entity/discoverable/InteractiveSystem.h"

namespace Marrowlance {

DiscoverableSystem::DiscoverableSystem(std::uint64_t, bool) {}
DiscoverableSystem::~DiscoverableSystem() = default;
InteractiveSystem::~InteractiveSystem() = default;

} // namespace Marrowlance
