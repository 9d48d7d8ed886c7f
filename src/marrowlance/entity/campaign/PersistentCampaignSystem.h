#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {
class UtfString;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class PersistentCampaignSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(PersistentCampaignSystem)
    explicit PersistentCampaignSystem(const Vant::UtfString& missionName);
    ~PersistentCampaignSystem() override;
};

} // namespace Marrowlance
