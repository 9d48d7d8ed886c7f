#include "marrowlance/app/CampaignDef.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"

// The resource base makes these classes non-standard-layout; without virtual bases the offsets are
// still fixed, and GCC computes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::CampaignDef> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CampaignDef;
        type.AddField<UtfString>("script", offsetof(CampaignDef, script));
        type.AddField<UtfString>("startup_mission_def", offsetof(CampaignDef, startup_mission_def));
        type.AddField<UtfString>("startup_mission_name", offsetof(CampaignDef, startup_mission_name));
        type.AddField<UtfString>("research_tree", offsetof(CampaignDef, research_tree));
        type.AddField<UtfString>("chest_info", offsetof(CampaignDef, chest_info));
        type.AddField<UtfString>("building_cost_info", offsetof(CampaignDef, building_cost_info));
        type.AddField<Vector<Marrowlance::MapUrl>>("side_missions", offsetof(CampaignDef, side_missions));
        type.AddField<bool>("continue_disabled", offsetof(CampaignDef, continue_disabled));
        type.AddField<bool>("discoverable_system_enabled", offsetof(CampaignDef, discoverable_system_enabled));
        type.AddField<bool>("conditional_loot", offsetof(CampaignDef, conditional_loot));
        type.AddField<bool>("restart_enable", offsetof(CampaignDef, restart_enable));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Marrowlance::CampaignDef);

namespace Marrowlance {

CampaignDef::CampaignDef(Vant::UtfStringView name) : ResourceImpl(name) {}
CampaignDef::~CampaignDef() = default;

} // namespace Marrowlance
