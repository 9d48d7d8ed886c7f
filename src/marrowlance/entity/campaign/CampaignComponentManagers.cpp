// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/campaign/CampaignStatsSystemComponent.h"
#include "marrowlance/entity/campaign/PersistentEntityStorageComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::CampaignStatsSystemComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::PersistentEntityStorageComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
