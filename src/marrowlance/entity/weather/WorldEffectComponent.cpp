#include "marrowlance/entity/weather/WorldEffectComponent.h"

namespace Marrowlance {

WorldEffectComponent::WorldEffectComponent() : damage_type("") {}

} // namespace Marrowlance
