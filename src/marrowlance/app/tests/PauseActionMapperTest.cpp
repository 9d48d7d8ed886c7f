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
        const auto bindings = mapper.GetBindings(row.code);
        ASSERT_EQ(bindings.size(), 1u) << row.code;
        EXPECT_STREQ(bindings[0]->action.c_str(), row.action);
        EXPECT_EQ(bindings[0]->value, 1.0f);
    }
    EXPECT_TRUE(mapper.GetBindings(13).empty());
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
        mapper.OnKeyDown(c.code);
        EXPECT_EQ(mapper.IsActionChanged("pause"), c.pause);
        EXPECT_EQ(mapper.IsActionActive("pause"), c.pause);
        EXPECT_EQ(mapper.IsActionChanged("debug_menu"), c.debugMenu);
        EXPECT_EQ(mapper.IsActionActive("debug_menu"), c.debugMenu);
        EXPECT_EQ(mapper.GetActionValue("pause"), c.pause ? 1.0f : 0.0f);
        mapper.Update();
        EXPECT_FALSE(mapper.IsActionChanged("pause")) << "a held key changes nothing at the next step";
        EXPECT_EQ(mapper.IsActionActive("pause"), c.pause);
    }

    Marrowlance::PauseActionMapper disabled;
    disabled.SetEnabled(false);
    disabled.OnKeyDown(27);
    EXPECT_FALSE(disabled.IsActionActive("pause")) << "a disabled mapper ignores input";
}

} // namespace PauseActionMapperTest
