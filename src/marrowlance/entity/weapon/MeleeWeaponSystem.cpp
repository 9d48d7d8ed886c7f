#include "marrowlance/entity/weapon/MeleeWeaponSystem.h"

namespace Marrowlance {

MeleeWeaponSystem::~MeleeWeaponSystem() = default;

} // namespace Marrowlance
