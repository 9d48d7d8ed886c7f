#include <gtest/gtest.h>

#include <cstdint>

#include "marrowlance/app/PauseActionMapper.h"

namespace PauseActionMapperTest {

TEST(PauseActionMapper, AnswersAsAnActionMapperWithItsThreeBindings) {
    Marrowlance::PauseActionMapper mapper;
    EXPECT_STREQ(mapper.GetTypeName(), "ActionMapper");
    struct Row {
        std::int32_t code;
        const char* action;
    };
    for (const Row& row : {Row{27, "pause"}, Row{266, "pause"}, Row{122, "debug_menu"}}) {
        const auto found = mapper.key_to_action_map.find(row.code);
        ASSERT_NE(found, mapper.key_to_action_map.end()) << row.code;
        ASSERT_EQ(found->second.size(), 1u) << row.code;
        EXPECT_EQ(found->second[0].action_name, row.action);
        EXPECT_EQ(found->second[0].value, 1.0f);
    }
    EXPECT_EQ(mapper.key_to_action_map.count(13), 0u);
}

TEST(PauseActionMapper, OnlyItsKeysChangeItsActions) {
    struct Case {
        std::int32_t code;
        bool pause;
        bool debugMenu;
    };
    const Case cases[] = {{27, true, false},  {266, true, false}, {122, false, true},
                          {13, false, false}, {32, false, false}, {267, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Marrowlance::PauseActionMapper mapper;
        EXPECT_EQ(mapper.OnKey(c.code, true), c.pause || c.debugMenu) << "its own keys are consumed";
        mapper.ApplyInputs();
        EXPECT_EQ(mapper.IsActionChanged("pause"), c.pause);
        EXPECT_EQ(mapper.IsActionActive("pause"), c.pause);
        EXPECT_EQ(mapper.IsActionChanged("debug_menu"), c.debugMenu);
        EXPECT_EQ(mapper.IsActionActive("debug_menu"), c.debugMenu);
        EXPECT_EQ(mapper.GetActionValue("pause"), c.pause ? 1.0f : 0.0f);
        mapper.StorePreviousValues();
        mapper.ApplyInputs();
        EXPECT_FALSE(mapper.IsActionChanged("pause")) << "a held key changes nothing at the next step";
        EXPECT_EQ(mapper.IsActionActive("pause"), c.pause);
    }

    Marrowlance::PauseActionMapper inactive;
    inactive.Deactivate();
    EXPECT_FALSE(inactive.OnKey(27, true));
    inactive.ApplyInputs();
    EXPECT_FALSE(inactive.IsActionActive("pause")) << "an inactive mapper ignores input";
}

} // namespace PauseActionMapperTest
