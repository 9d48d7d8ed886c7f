// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/crafting/CraftingSystem.h"

namespace Marrowlance {

CraftingSystem::CraftingSystem() = default;
CraftingSystem::~CraftingSystem() = default;

} // namespace Marrowlance
