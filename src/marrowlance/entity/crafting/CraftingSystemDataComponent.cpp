#include "marrowlance/entity/crafting/CraftingSystemDataComponent.h"

namespace Marrowlance {

CraftingSystemDataComponent::CraftingSystemDataComponent() = default;
CraftingSystemDataComponent::CraftingSystemDataComponent(const CraftingSystemDataComponent& other) = default;
CraftingSystemDataComponent::CraftingSystemDataComponent(CraftingSystemDataComponent&& other) = default;
CraftingSystemDataComponent& CraftingSystemDataComponent::operator=(const CraftingSystemDataComponent& other) = default;
CraftingSystemDataComponent::~CraftingSystemDataComponent() = default;

} // namespace Marrowlance
