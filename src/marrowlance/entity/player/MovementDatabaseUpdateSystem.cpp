#include "marrowlance/entity/player/MovementDatabaseUpdateSystem.h"

namespace Marrowlance {

MovementDatabaseUpdateSystem::~MovementDatabaseUpdateSystem() = default;

} // namespace Marrowlance
