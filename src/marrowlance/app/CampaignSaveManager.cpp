#include "marrowlance/app/CampaignSaveManager.h"

#include <utility>

#include <boost/thread/future.hpp>

#include "vuz/vant/base/NamedMemoryStream.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/save/SaveInterface.h"
#include "vuz/vant/save/SavePackage.h"

namespace Marrowlance {

namespace {

constexpr const char* kCampaignSaveFolder = "campaigns";
constexpr int kCampaignSaveKind = 2;

} // namespace

CampaignSaveManager::CampaignSaveManager(Vant::SaveInterface& saves) : m_saves(saves) {}

CampaignSaveManager& CampaignSaveManager::GetInstance() {
    static CampaignSaveManager manager(Vant::SaveInterface::GetInstance());
    return manager;
}

void CampaignSaveManager::SetUser(const Vant::User& user) {
    std::lock_guard<std::mutex> guard(m_userMutex);
    m_user = user;
}

Vant::User CampaignSaveManager::GetUser() const {
    std::lock_guard<std::mutex> guard(m_userMutex);
    return m_user;
}

Vant::SaveParams CampaignSaveManager::MakeCampaignParams() const {
    Vant::SaveParams params(GetUser(), 0);
    params.SetOption(Vant::kSaveOptionPathPrefix, kCampaignSaveFolder);
    return params;
}

Vant::UtfString CampaignSaveManager::GetContainerName(const CampaignId& id) {
    Vant::UtfString name = id.ToString();
    std::string text(name.c_str(), name.size());
    for (char& c : text)
        if (c == '/' || c == '\\')
            c = '_';
    return Vant::UtfString(text.c_str());
}

boost::future<CampaignStateLoadResult> CampaignSaveManager::LoadCampaignState(const CampaignId& id,
                                                                              Vant::UtfStringView saveName) {
    const Vant::UtfString streamName = Vant::UtfString(saveName) + ".state";
    Vant::Vector<Vant::UtfString> names;
    names.push_back(streamName);
    boost::future<Vant::SaveLoadResult> loaded =
        m_saves.Load(GetContainerName(id), kCampaignSaveKind, MakeCampaignParams(), names);
    return loaded.then(Vant::GetInlineExecutor(), [streamName](boost::future<Vant::SaveLoadResult> done) {
        Vant::SaveLoadResult result = done.get();
        CampaignStateLoadResult answer;
        if (const Vant::SaveError* error = result.GetIf<Vant::SaveError>()) {
            answer.Emplace<Vant::SaveError>(*error);
            return answer;
        }
        Vant::NamedMemoryStream* stream = result.GetIf<Vant::SavePackage>()->FindStream(streamName);
        if (!stream) {
            answer.Emplace<Vant::SaveError>(Vant::SaveError(kMissingStream, Vant::UtfString(), -1));
            return answer;
        }
        stream->Seek(0, 0);
        answer.Emplace<CampaignState>(Marrowlance::LoadCampaignState(*stream));
        return answer;
    });
}

bool LoadOrCreateCampaignState(CampaignSaveManager& manager, const Vant::UserGameProfile* profile, const CampaignId& id,
                               Vant::UtfStringView saveName, CampaignState& out) {
    CampaignStateLoadResult result = manager.LoadCampaignState(id, saveName).get();
    if (CampaignState* stored = result.GetIf<CampaignState>()) {
        out = std::move(*stored);
        return true;
    }
    // The error is dropped: the campaign starts anew.
    return CreateCampaignState(profile, id.campaign_name, id.campaign_name, id.campaign_name, out);
}

} // namespace Marrowlance
