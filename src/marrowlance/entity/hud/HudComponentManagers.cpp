// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/hud/HudDialogsDataComponent.h"
#include "marrowlance/entity/hud/HudQuestDataComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::HudDialogsDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::HudQuestDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
