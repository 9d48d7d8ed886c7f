#include "marrowlance/entity/weapon/DamageTriggerSystem.h"

namespace Marrowlance {

DamageTriggerSystem::~DamageTriggerSystem() = default;

} // namespace Marrowlance
