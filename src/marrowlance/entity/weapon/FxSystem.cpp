#include "marrowlance/entity/weapon/FxSystem.h"

namespace Marrowlance {

FxSystem::~FxSystem() = default;

} // namespace Marrowlance
