#pragma once

#include <mutex>

#include "marrowlance/app/CampaignState.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/save/SaveError.h"
#include "vuz/vant/save/SaveParams.h"
#include "vuz/vant/save/User.h"

namespace boost {
template <typename R> class future;
}

namespace Vant {
class SaveInterface;
class UserGameProfile;
} // namespace Vant

namespace Marrowlance {

using CampaignStateLoadResult = Vant::Variant<Vant::SaveError, CampaignState>;

// The way to the signed-in user's campaign saves: one save container per campaign, under the
// folder "campaigns" of the save provider.
class CampaignSaveManager {
public:
    // Error code of a container that lacks the stream asked for.
    static constexpr std::int32_t kMissingStream = 6;

    // The provider outlives the manager.
    explicit CampaignSaveManager(Vant::SaveInterface& saves);
    // The process's manager over the process's save provider, made on first use.
    static CampaignSaveManager& GetInstance();

    // Whose saves are read from now on.
    void SetUser(const Vant::User& user);
    Vant::User GetUser() const;

    // The state stored with the save ("<saveName>.state" of the campaign's container); a load
    // error, or kMissingStream, when there is none to read. A stream that does not read gives a
    // default state after its log line.
    boost::future<CampaignStateLoadResult> LoadCampaignState(const CampaignId& id, Vant::UtfStringView saveName);

    // The campaign's container: its id's text with every '/' and '\' made '_'.
    static Vant::UtfString GetContainerName(const CampaignId& id);

private:
    Vant::SaveParams MakeCampaignParams() const;

    Vant::SaveInterface& m_saves;
    mutable std::mutex m_userMutex;
    Vant::User m_user;
};

// The campaign state stored with the save; when the save cannot be loaded, a new campaign of the
// id's campaign name (its mission and resource named the same). False, with `out` untouched, when
// neither is possible (a profile without a PlayerInfo cannot start a campaign).
bool LoadOrCreateCampaignState(CampaignSaveManager& manager, const Vant::UserGameProfile* profile, const CampaignId& id,
                               Vant::UtfStringView saveName, CampaignState& out);

} // namespace Marrowlance
