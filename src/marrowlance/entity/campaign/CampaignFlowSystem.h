#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class CampaignState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class CampaignFlowSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(CampaignFlowSystem)
    explicit CampaignFlowSystem(CampaignState* campaignState);
    ~CampaignFlowSystem() override;
};

} // namespace Marrowlance
