#include "marrowlance/entity/destruction/ComponentHiderSystem.h"

namespace Marrowlance {

ComponentHiderSystem::~ComponentHiderSystem() = default;

} // namespace Marrowlance
