#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <boost/thread/future.hpp>

#include "engine/vant/app/framework/PlayerInfo.h"
#include "marrowlance/app/CampaignSaveManager.h"
#include "marrowlance/app/CampaignState.h"
#include "vuz/vant/base/NamedMemoryStream.h"
#include "vuz/vant/save/SaveInterface.h"
#include "vuz/vant/save/SavePackage.h"
#include "vuz/vant/user/UserGameProfile.h"

namespace CampaignSaveManagerTest {

using Marrowlance::CampaignId;
using Marrowlance::CampaignSaveManager;
using Marrowlance::CampaignState;
using Vant::UtfString;

// Answers every load with one package or one error and keeps what it was asked.
class OnePackageSaves final : public Vant::SaveInterface {
public:
    using SaveInterface::Load;
    boost::future<Vant::SaveLoadResult> Load(const UtfString& container, int kind, const Vant::SaveParams& params,
                                             const Vant::SaveStreamFilter& filter) override {
        askedContainer = container;
        askedKind = kind;
        askedFolder = UtfString(params.GetOption(Vant::kSaveOptionPathPrefix));
        askedUser = params.m_user.m_id;
        Vant::SaveLoadResult result;
        if (fail) {
            result.Emplace<Vant::SaveError>(Vant::SaveError(3, "disk gone", -1));
            return boost::make_ready_future(std::move(result));
        }
        Vant::SavePackage& answer = result.Emplace<Vant::SavePackage>();
        for (const Vant::SavePackage::StreamPtr& stream : package.GetStreams()) {
            const Vant::UtfStringView streamName(stream->GetName().data(), stream->GetName().size());
            if (!filter || filter(streamName)) {
                Vant::SavePackage::StreamPtr copy = answer.GetOrCreateStream(streamName);
                copy->Write(stream->GetData(), stream->GetSize());
            }
        }
        return boost::make_ready_future(std::move(result));
    }
    boost::future<Vant::SaveEnumerateResult> Enumerate(const Vant::SaveParams&) override {
        return boost::make_ready_future(Vant::SaveEnumerateResult());
    }
    boost::future<Vant::SaveStoreResult> Store(const UtfString&, const Vant::SavePackage&, int,
                                               const Vant::SaveParams&) override {
        return boost::make_ready_future(Vant::SaveStoreResult());
    }
    boost::future<Vant::SaveStoreResult> DeleteContainer(const UtfString&, const Vant::SaveParams&) override {
        return boost::make_ready_future(Vant::SaveStoreResult());
    }

    Vant::SavePackage package;
    bool fail = false;
    UtfString askedContainer;
    int askedKind = 0;
    UtfString askedFolder;
    UtfString askedUser;
};

TEST(CampaignSaveManager, ContainerNamesHaveNoFolderSeparators) {
    const CampaignId id{UtfString("campaigns/story\\a.campaign"), 77};
    EXPECT_EQ(CampaignSaveManager::GetContainerName(id), "campaigns_story_a.campaign@77");
}

TEST(CampaignSaveManager, AStoredStateIsLoadedElseTheCampaignStartsAnew) {
    const CampaignId id{UtfString("campaigns/story.campaign"), 5};
    OnePackageSaves saves;
    {
        CampaignState stored;
        stored.campaignName = id;
        stored.research_tree = "stored tree";
        ASSERT_TRUE(Marrowlance::SaveCampaignState(*saves.package.GetOrCreateStream("slot1.state"), stored));
    }
    CampaignSaveManager manager(saves);
    manager.SetUser(Vant::User("user-9", Vant::ControllerId::NONE, "Eve", {}));
    Vant::UserGameProfile signedIn("user-9");
    signedIn.SetUser(manager.GetUser());
    const Vant::UserGameProfile noPlayer("nobody");

    struct Case {
        const char* saveName;
        bool fail;
        const Vant::UserGameProfile* profile;
        bool made;
        const char* researchTree; // null: a new campaign
    };
    const Case cases[] = {
        {"slot1", false, &signedIn, true, "stored tree"},
        // A save without its state, and a provider that fails, start the campaign again.
        {"slot2", false, &signedIn, true, nullptr},
        {"slot1", true, &signedIn, true, nullptr},
        {"slot1", true, &noPlayer, false, nullptr},
        {"slot1", false, &noPlayer, true, "stored tree"},
    };
    for (const Case& c : cases) {
        saves.fail = c.fail;
        CampaignState out;
        out.research_tree = "untouched";
        EXPECT_EQ(Marrowlance::LoadOrCreateCampaignState(manager, c.profile, id, c.saveName, out), c.made)
            << c.saveName << c.fail;
        EXPECT_EQ(saves.askedContainer, "campaigns_story.campaign@5");
        EXPECT_EQ(saves.askedKind, 2);
        EXPECT_EQ(saves.askedFolder, "campaigns");
        EXPECT_EQ(saves.askedUser, "user-9");
        if (!c.made) {
            EXPECT_EQ(out.research_tree, "untouched");
        } else if (c.researchTree) {
            EXPECT_EQ(out.research_tree, c.researchTree);
            EXPECT_TRUE(out.campaignName == id);
        } else {
            EXPECT_EQ(out.campaignName.campaign_name, id.campaign_name);
            EXPECT_NE(out.campaignName.timestamp, id.timestamp) << "a new campaign has an id of its own";
            ASSERT_NE(out.GetCurrentMission(), nullptr);
            EXPECT_EQ(out.GetCurrentMission()->resource_name, "missions/campaigns/story.campaign.mission");
            ASSERT_NE(out.player_collection.GetPlayerInfo(), nullptr);
            EXPECT_EQ(out.player_collection.GetPlayerInfo()->id, "user-9");
        }
    }

    saves.fail = false;
    Marrowlance::CampaignStateLoadResult missing = manager.LoadCampaignState(id, "slot3").get();
    ASSERT_TRUE(missing.Is<Vant::SaveError>());
    EXPECT_EQ(missing.GetIf<Vant::SaveError>()->m_code, CampaignSaveManager::kMissingStream);
}

} // namespace CampaignSaveManagerTest
