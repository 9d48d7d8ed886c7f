#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

class CampaignState;

// Scripts' campaign state; the state is the gameplay state's own copy.
class CampaignService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(CampaignService)
    explicit CampaignService(CampaignState* campaign);
    ~CampaignService() override;

    CampaignState* GetCampaign() const { return m_campaign; }

private:
    CampaignState* m_campaign;
};

} // namespace Marrowlance
