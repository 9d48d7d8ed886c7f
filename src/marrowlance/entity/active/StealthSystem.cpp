#include "marrowlance/entity/active/StealthSystem.h"

namespace Marrowlance {

StealthSystem::~StealthSystem() = default;

} // namespace Marrowlance
