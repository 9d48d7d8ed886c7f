#include "marrowlance/app/CampaignState.h"

namespace Marrowlance {

const MapUrl* CampaignState::FindMission(Vant::UtfStringView name) const {
    for (const MapUrl& map : maps)
        if (map.name == name)
            return &map;
    return nullptr;
}

bool CreateCampaignState(const Vant::UserGameProfile*, Vant::UtfStringView campaignResource,
                         Vant::UtfStringView missionName, CampaignState& out) {
    if (missionName.empty())
        return false;
    CampaignState state;
    state.campaign = Vant::UtfString(campaignResource);
    state.current_mission = Vant::UtfString(missionName);
    MapUrl map;
    map.name = Vant::UtfString(missionName);
    map.resource_name = "missions/" + Vant::UtfString(missionName) + ".mission";
    state.maps.push_back(std::move(map));
    out = std::move(state);
    return true;
}

} // namespace Marrowlance
