#include <gtest/gtest.h>

#include <string>

#include "marrowlance/app/GameNameConstants.h"
#include "vuz/vant/base/StringHash.h"

namespace GameNameConstantsTest {

namespace Names = Marrowlance::GameNames;

TEST(GameNameConstants, ATwitchSettingHoldingItsPlaceholderCountsAsNotSet) {
    struct Case {
        const char* value;
        std::string_view placeholder;
        const char* seen;
    };
    const Case cases[] = {{"TWITCH_CHANNEL_DEFAULT_NAME", Names::kTwitchChannelPlaceholder, ""},
                          {"TWITCH_OAUTH_DEFAULT", Names::kTwitchOauthPlaceholder, ""},
                          {"marrow_tv", Names::kTwitchChannelPlaceholder, "marrow_tv"},
                          // The other setting's placeholder is a value like any other.
                          {"TWITCH_OAUTH_DEFAULT", Names::kTwitchChannelPlaceholder, "TWITCH_OAUTH_DEFAULT"},
                          {"", Names::kTwitchChannelPlaceholder, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(Names::TwitchSettingValue(c.value, c.placeholder), c.seen) << c.value;
}

TEST(GameNameConstants, HashedNamesKeepTheirTexts) {
    const struct {
        const Vant::StringHash& hash;
        const char* text;
    } names[] = {{Names::AttackStarted(), "attack_started"},
                 {Names::AttackEnded(), "attack_ended"},
                 {Names::StateAggressive(), "state_aggressive"},
                 {Names::StateNotAggressive(), "state_not_aggressive"},
                 {Names::StateWander(), "state_wander"},
                 {Names::StateStunned(), "state_stunned"},
                 {Names::StateDead(), "state_dead"},
                 {Names::BurningAmount(), "cBurningAmount"},
                 {Names::DissolveAmount(), "cDissolveAmount"},
                 {Names::HealthAmount(), "cHealthAmount"}};
    for (const auto& name : names) {
        EXPECT_EQ(name.hash, Vant::StringHash(name.text)) << name.text;
        ASSERT_NE(name.hash.GetString(), nullptr) << name.text;
        EXPECT_EQ(std::string(name.hash.GetString()), name.text);
    }
}

} // namespace GameNameConstantsTest
