// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/campaign/CampaignFlowSystem.h"
#include "marrowlance/entity/campaign/CampaignStatsSystem.h"
#include "marrowlance/entity/campaign/PauseSystem.h"
#include "marrowlance/entity/campaign/PersistentCampaignSystem.h"
#include "marrowlance/entity/campaign/SaveSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

CampaignFlowSystem::CampaignFlowSystem(CampaignState*) {}
CampaignFlowSystem::~CampaignFlowSystem() = default;
PauseSystem::PauseSystem(GameplayState*) {}
PauseSystem::PauseSystem() = default;
PauseSystem::~PauseSystem() = default;
PersistentCampaignSystem::PersistentCampaignSystem(const Vant::UtfString&) {}
PersistentCampaignSystem::~PersistentCampaignSystem() = default;
SaveSystem::SaveSystem(GameplayState*) {}
SaveSystem::~SaveSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::CampaignFlowSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::CampaignStatsSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::PauseSystem);
VANT_INSTANTIATE_TYPE(Marrowlance::PersistentCampaignSystem);
