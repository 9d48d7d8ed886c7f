#include "marrowlance/entity/campaign/CampaignStatsSystem.h"

namespace Marrowlance {

CampaignStatsSystem::~CampaignStatsSystem() = default;

} // namespace Marrowlance
