// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/campaign/CampaignFlowSystem.h"
#include "marrowlance/entity/campaign/PauseSystem.h"
#include "marrowlance/entity/campaign/PersistentCampaignSystem.h"
#include "marrowlance/entity/campaign/SaveSystem.h"

namespace Marrowlance {

CampaignFlowSystem::CampaignFlowSystem(CampaignState*) {}
CampaignFlowSystem::~CampaignFlowSystem() = default;
PauseSystem::PauseSystem(GameplayState*) {}
PauseSystem::~PauseSystem() = default;
PersistentCampaignSystem::PersistentCampaignSystem(const Vant::UtfString&) {}
PersistentCampaignSystem::~PersistentCampaignSystem() = default;
SaveSystem::SaveSystem(GameplayState*) {}
SaveSystem::~SaveSystem() = default;

} // namespace Marrowlance
