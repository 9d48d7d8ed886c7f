// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/hud/GuiTimerSystem.h"
#include "marrowlance/entity/hud/HudSystem.h"

namespace Marrowlance {

GuiTimerSystem::GuiTimerSystem() = default;
GuiTimerSystem::~GuiTimerSystem() = default;
HudSystem::HudSystem(Vant::GuiScene*, GameplayState*) {}
HudSystem::~HudSystem() = default;

} // namespace Marrowlance
