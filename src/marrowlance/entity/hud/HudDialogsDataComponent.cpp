#include "marrowlance/entity/hud/HudDialogsDataComponent.h"

namespace Marrowlance {

HudDialogsDataComponent::HudDialogsDataComponent() = default;
HudDialogsDataComponent::HudDialogsDataComponent(const HudDialogsDataComponent& other) = default;
HudDialogsDataComponent::HudDialogsDataComponent(HudDialogsDataComponent&& other) = default;
HudDialogsDataComponent& HudDialogsDataComponent::operator=(const HudDialogsDataComponent& other) = default;
HudDialogsDataComponent::~HudDialogsDataComponent() = default;

} // namespace Marrowlance
