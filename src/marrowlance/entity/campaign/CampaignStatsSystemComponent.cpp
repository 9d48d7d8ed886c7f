#include "marrowlance/entity/campaign/CampaignStatsSystemComponent.h"

namespace Marrowlance {

CampaignStatsSystemComponent::CampaignStatsSystemComponent() = default;
CampaignStatsSystemComponent::CampaignStatsSystemComponent(const CampaignStatsSystemComponent& other) = default;
CampaignStatsSystemComponent::CampaignStatsSystemComponent(CampaignStatsSystemComponent&& other) = default;
CampaignStatsSystemComponent&
CampaignStatsSystemComponent::operator=(const CampaignStatsSystemComponent& other) = default;
CampaignStatsSystemComponent::~CampaignStatsSystemComponent() = default;

} // namespace Marrowlance
