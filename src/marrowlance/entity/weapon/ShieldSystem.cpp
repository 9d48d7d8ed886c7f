#include "marrowlance/entity/weapon/ShieldSystem.h"

namespace Marrowlance {

ShieldSystem::~ShieldSystem() = default;

} // namespace Marrowlance
