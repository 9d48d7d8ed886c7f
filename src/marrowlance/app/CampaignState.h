#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
class UserGameProfile;
} // namespace Vant

namespace Marrowlance {

// One mission of a campaign: its name, the mission resource it plays, and whether it continues a
// save rather than a mission definition.
struct MapUrl {
    Vant::UtfString name;
    Vant::UtfString resource_name;
    bool save = false;
};

// What the start-up reads of a campaign: the campaign resource, the current mission and the
// mission list. The campaign subsystem gives it the rest of its state.
class CampaignState {
public:
    // The entry of that name; null when the list has none.
    const MapUrl* FindMission(Vant::UtfStringView name) const;

    Vant::UtfString campaign;
    Vant::UtfString current_mission;
    Vant::Vector<MapUrl> maps;
};

// A new campaign for the profile that starts at the mission: the mission list holds that mission,
// played from "missions/<mission>.mission". False, with nothing made, for an empty mission name.
bool CreateCampaignState(const Vant::UserGameProfile* profile, Vant::UtfStringView campaignResource,
                         Vant::UtfStringView missionName, CampaignState& out);

} // namespace Marrowlance
