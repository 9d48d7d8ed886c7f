#include "marrowlance/entity/loot/UniqueShadowSystem.h"

namespace Marrowlance {

UniqueShadowSystem::~UniqueShadowSystem() = default;

} // namespace Marrowlance
