// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/minimap/MinimapSystem.h"

namespace Marrowlance {

MinimapSystem::MinimapSystem(GameplayState*) {}
MinimapSystem::~MinimapSystem() = default;

} // namespace Marrowlance
