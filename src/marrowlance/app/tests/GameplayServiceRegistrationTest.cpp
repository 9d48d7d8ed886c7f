#include <gtest/gtest.h>

#include "gameplay/vant/entity/lua/LuaSystemAddService.h"
#include "gameplay/vant/entity/lua/service/ConsoleService.h"
#include "gameplay/vant/entity/lua/service/EntityService.h"
#include "gameplay/vant/entity/lua/service/FindService.h"
#include "gameplay/vant/entity/lua/service/LogService.h"
#include "gameplay/vant/entity/lua/service/SoundService.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/GameplayServiceRegistration.h"
#include "marrowlance/app/GameplayStandIns.h"
#include "marrowlance/entity/lua/service/CampaignService.h"
#include "marrowlance/entity/lua/service/EntityService.h"
#include "marrowlance/entity/lua/service/FindService.h"
#include "marrowlance/entity/lua/service/MissionService.h"
#include "marrowlance/entity/lua/service/SoundService.h"

namespace GameplayServiceRegistrationTest {

// The engine's entity, sound and find services share their names with the game's: they go first,
// or the game's would be refused. Any other service already filed stays.
TEST(GameplayServiceRegistration, EngineServicesAreReplacedAndTheFirstFiledWins) {
    LuaSystemTestSupport::LuaWorld lua;
    lua.system->AddService<Vant::LogService>();
    lua.system->AddService<Vant::FindService>();
    lua.system->AddService<Vant::EntityService>();
    lua.system->AddService<Vant::ConsoleService>();
    lua.system->AddService<Vant::SoundService>();
    lua.system->AddService<Marrowlance::MissionService>();
    const Vant::Service* earlierMission = lua.system->GetService<Marrowlance::MissionService>();
    ASSERT_NE(earlierMission, nullptr);

    Marrowlance::CampaignState campaign;
    Marrowlance::GameplayServiceCollaborators with;
    with.seed = 42;
    with.campaign = &campaign;
    Marrowlance::RegisterServices(*lua.system, with);

    EXPECT_NE(dynamic_cast<Marrowlance::EntityService*>(lua.system->GetService<Vant::EntityService>()), nullptr);
    EXPECT_NE(dynamic_cast<Marrowlance::SoundService*>(lua.system->GetService<Vant::SoundService>()), nullptr);
    EXPECT_NE(dynamic_cast<Marrowlance::FindService*>(lua.system->GetService<Vant::FindService>()), nullptr);
    EXPECT_EQ(lua.system->GetService<Marrowlance::MissionService>(), earlierMission);
    EXPECT_NE(lua.system->GetService<Vant::LogService>(), nullptr);
    EXPECT_NE(lua.system->GetService<Vant::ConsoleService>(), nullptr);
    const Marrowlance::CampaignService* campaignService = lua.system->GetService<Marrowlance::CampaignService>();
    ASSERT_NE(campaignService, nullptr);
    EXPECT_EQ(campaignService->GetCampaign(), &campaign);
    // The two engine services kept and the game's twenty-six, one per name.
    EXPECT_EQ(lua.system->GetServices().GetEntries().size(), 28u);
    for (const auto& [hash, service] : lua.system->GetServices().GetEntries())
        EXPECT_EQ(service->GetWorld(), &lua.world) << service->GetTypeName();
}

TEST(GameplayServiceRegistration, OnlyAWorldWithAScriptHostGetsServices) {
    Vant::World standInWorld;
    const char* const lua[] = {"LuaSystem"};
    ASSERT_EQ(Marrowlance::AddStandInSystems(standInWorld, lua), 1);
    EXPECT_FALSE(Marrowlance::RegisterServices(standInWorld, 1, nullptr));

    LuaSystemTestSupport::LuaWorld host;
    EXPECT_TRUE(Marrowlance::RegisterServices(host.world, 1, nullptr));
    EXPECT_NE(host.system->GetService<Marrowlance::CampaignService>(), nullptr);
}

} // namespace GameplayServiceRegistrationTest
