#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/UnorderedMap.h"

namespace Marrowlance {

// Counts what happened in a campaign. Built with no counts and both totals at 0.
class CampaignStatsSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(CampaignStatsSystem)
    ~CampaignStatsSystem() override;

    const Vant::UnorderedMap<std::uint32_t, std::int64_t>& GetCounts() const { return m_counts; }
    std::int64_t GetFirstTotal() const { return m_firstTotal; }
    std::int64_t GetSecondTotal() const { return m_secondTotal; }

private:
    Vant::UnorderedMap<std::uint32_t, std::int64_t> m_counts;
    std::int64_t m_firstTotal = 0;
    std::int64_t m_secondTotal = 0;
};

} // namespace Marrowlance
