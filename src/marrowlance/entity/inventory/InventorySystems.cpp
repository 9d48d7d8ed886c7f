// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/inventory/EntityModSystem.h"
#include "marrowlance/entity/inventory/EquipmentSystem.h"
#include "marrowlance/entity/inventory/InventorySystem.h"

namespace Marrowlance {

EntityModSystem::~EntityModSystem() = default;
EquipmentSystem::~EquipmentSystem() = default;
InventorySystem::InventorySystem(GameplayState*) {}
InventorySystem::~InventorySystem() = default;

} // namespace Marrowlance
