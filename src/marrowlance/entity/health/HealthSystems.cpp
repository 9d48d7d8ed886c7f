// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/health/HealthBarSystem.h"

namespace Marrowlance {

HealthBarSystem::HealthBarSystem(Vant::GuiSystem*, BuildModeSystem*) {}
HealthBarSystem::~HealthBarSystem() = default;

} // namespace Marrowlance
