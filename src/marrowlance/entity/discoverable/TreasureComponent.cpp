#include "marrowlance/entity/discoverable/TreasureComponent.h"

namespace Marrowlance {

TreasureComponent::TreasureComponent() = default;
TreasureComponent::TreasureComponent(const TreasureComponent& other) = default;
TreasureComponent::TreasureComponent(TreasureComponent&& other) = default;
TreasureComponent& TreasureComponent::operator=(const TreasureComponent& other) = default;
TreasureComponent::~TreasureComponent() = default;

} // namespace Marrowlance
