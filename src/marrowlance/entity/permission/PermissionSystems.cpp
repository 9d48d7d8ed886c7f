// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/permission/PermissionSystem.h"

namespace Marrowlance {

PermissionSystem::~PermissionSystem() = default;

} // namespace Marrowlance
