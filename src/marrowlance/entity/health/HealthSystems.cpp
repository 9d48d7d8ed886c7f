// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/health/HealthBarSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

HealthBarSystem::HealthBarSystem(Vant::GuiSystem*, BuildModeSystem*) {}
HealthBarSystem::HealthBarSystem() = default;
HealthBarSystem::~HealthBarSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::HealthBarSystem);
