// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/buildmode/ActionListenerSystem.h"
#include "marrowlance/entity/buildmode/BuildModeSystem.h"
#include "marrowlance/entity/buildmode/BuildingSystem.h"
#include "marrowlance/entity/buildmode/DisplayRadiusSystem.h"
#include "marrowlance/entity/buildmode/GridMarkerSystem.h"
#include "marrowlance/entity/buildmode/GridRenderableSystem.h"

namespace Marrowlance {

ActionListenerSystem::ActionListenerSystem() = default;
ActionListenerSystem::~ActionListenerSystem() = default;
BuildModeSystem::BuildModeSystem(Vant::GuiScene*, Vant::TerrainGridSystem*) {}
BuildModeSystem::~BuildModeSystem() = default;
BuildingSystem::BuildingSystem(ResearchSystem*, Vant::TerrainGridSystem*, Vant::EffectSystem*) {}
BuildingSystem::~BuildingSystem() = default;
DisplayRadiusSystem::DisplayRadiusSystem() = default;
DisplayRadiusSystem::~DisplayRadiusSystem() = default;
GridMarkerSystem::GridMarkerSystem(Vant::TerrainGridSystem*) {}
GridMarkerSystem::~GridMarkerSystem() = default;
GridRenderableSystem::GridRenderableSystem(Vant::TerrainGridSystem*) {}
GridRenderableSystem::~GridRenderableSystem() = default;

} // namespace Marrowlance
