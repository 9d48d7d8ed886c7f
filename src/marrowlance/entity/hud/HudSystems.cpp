// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/hud/GuiTimerSystem.h"
#include "marrowlance/entity/hud/HudSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

GuiTimerSystem::GuiTimerSystem() = default;
GuiTimerSystem::~GuiTimerSystem() = default;
HudSystem::HudSystem(Vant::GuiScene*, GameplayState*) {}
HudSystem::~HudSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::GuiTimerSystem);
