#pragma once

#include "marrowlance/app/CampaignState.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Marrowlance {

// A campaign as its ".campaign" file describes it: where it starts and what it offers.
class CampaignDef : public Vant::ResourceImpl<CampaignDef> {
public:
    explicit CampaignDef(Vant::UtfStringView name = {});
    ~CampaignDef() override;

    Vant::UtfString startup_mission_def;
    Vant::UtfString startup_mission_name;
    Vant::UtfString research_tree;
    Vant::UtfString script;
    // The loot containers and the building cost set of the campaign.
    Vant::UtfString chest_info = "scripts/loot_containers/default.container";
    Vant::UtfString building_cost_info = "default";
    Vant::Vector<MapUrl> side_missions;
    bool continue_disabled = false;
    bool discoverable_system_enabled = true;
    bool conditional_loot = false;
    bool restart_enable = true;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::CampaignDef);
