#include "marrowlance/entity/loot/LootSystemComponent.h"

namespace Marrowlance {

LootSystemComponent::LootSystemComponent() = default;
LootSystemComponent::LootSystemComponent(const LootSystemComponent& other) = default;
LootSystemComponent::LootSystemComponent(LootSystemComponent&& other) = default;
LootSystemComponent& LootSystemComponent::operator=(const LootSystemComponent& other) = default;
LootSystemComponent::~LootSystemComponent() = default;

} // namespace Marrowlance
