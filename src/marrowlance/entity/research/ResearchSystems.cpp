// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/research/ResearchSystem.h"

namespace Marrowlance {

ResearchSystem::~ResearchSystem() = default;

} // namespace Marrowlance
