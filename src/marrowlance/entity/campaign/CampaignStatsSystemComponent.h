#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"

namespace Marrowlance {
// A statistic kept over the campaign; the list of statistics comes with the campaign system.
enum class CampaignStatistic : std::uint32_t {};
} // namespace Marrowlance

namespace Marrowlance {

// Campaign statistics summed over the campaign, each with its values by name.
struct CampaignStatsSystemComponent {
    struct AggregatedStat {
        double total = 0.0;
        Vant::UnorderedMap<Vant::UtfString, double> values;
    };

    CampaignStatsSystemComponent();
    CampaignStatsSystemComponent(const CampaignStatsSystemComponent& other);
    CampaignStatsSystemComponent(CampaignStatsSystemComponent&& other);
    CampaignStatsSystemComponent& operator=(const CampaignStatsSystemComponent& other);
    ~CampaignStatsSystemComponent();

    Vant::UnorderedMap<CampaignStatistic, AggregatedStat> aggregates;
};

} // namespace Marrowlance
