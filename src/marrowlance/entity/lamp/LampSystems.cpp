// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/lamp/LampSystem.h"

namespace Marrowlance {

LampSystem::LampSystem() = default;
LampSystem::~LampSystem() = default;

} // namespace Marrowlance
