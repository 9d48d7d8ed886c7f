#include "marrowlance/entity/player/MovementDataSystem.h"

namespace Marrowlance {

MovementDataSystem::~MovementDataSystem() = default;

} // namespace Marrowlance
