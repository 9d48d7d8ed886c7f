#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionTypes.h"
#include "engine/vant/action/CompositeActions.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace CompositeActionsTest {

using Vant::ActionMapper;

constexpr float kFrame = 1.0f / 30.0f;

class CompositeActions : public ::testing::Test {
protected:
    void SetUp() override { Vant::RegisterActionTypes(*Vant::TypeRegistry::GetInstance()); }

    // One update of the mapper as the action context runs it.
    template <class Input> void Step(Input input, float frameTime = kFrame) {
        mapper.StorePreviousValues();
        input();
        mapper.ApplyInputs();
        mapper.AdvanceAndEvaluateComposites(frameTime);
    }
    void Step(float frameTime = kFrame) {
        Step([] {}, frameTime);
    }
    float Value() const { return mapper.GetActionValue("out"); }

    ActionMapper mapper;
};

TEST_F(CompositeActions, ListKindsCombineTheCurrentValues) {
    struct Case {
        const char* kind;
        float a;
        bool hasB;
        float b;
        float expected;
    };
    const Case cases[] = {
        {"and", 1.0f, false, 0.0f, 0.0f},   {"and", 0.5f, true, -2.0f, -1.0f},   {"or", 1.0f, true, 1.0f, 1.0f},
        {"or", -1.0f, true, 0.5f, 0.0f},    {"absmax", 0.4f, true, 0.0f, 0.4f},  {"absmax", 0.4f, true, -1.0f, -1.0f},
        {"absmax", 0.0f, true, 0.0f, 0.0f}, {"absmax", 0.3f, false, 0.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.a << " " << c.b);
        mapper = ActionMapper();
        const std::string kind = c.kind;
        if (kind == "and")
            mapper.AddCompositeAction("out", Vant::CompositeAndAction{"a", "b"});
        else if (kind == "or")
            mapper.AddCompositeAction("out", Vant::CompositeOrAction{"a", "b"});
        else
            mapper.AddCompositeAction("out", Vant::CompositeAbsMaxAction{"a", "b"});
        mapper.SetActionValue("a", c.a);
        if (c.hasB)
            mapper.SetActionValue("b", c.b);
        Step();
        EXPECT_EQ(Value(), c.expected);
    }
    mapper = ActionMapper();
    mapper.AddCompositeAction("out", Vant::CompositeAndAction{});
    Step();
    EXPECT_EQ(Value(), 1.0f) << "an empty product";
    mapper = ActionMapper();
    mapper.AddCompositeAction("out", Vant::CompositeAbsMaxAction{});
    Step();
    EXPECT_EQ(Value(), 0.0f) << "an empty list";
}

TEST_F(CompositeActions, ThresholdsAndNegation) {
    mapper.BindInput("key", 1, 1.0f);
    mapper.BindStick("stick", 0, 0);
    mapper.AddCompositeAction("not_key", Vant::CompositeNegateAction{});
    static_cast<Vant::CompositeNegateAction&>(*mapper.composite_action_map.back().compositeAction).action = "key";
    mapper.AddCompositeAction("neg_stick", Vant::CompositeNegateAction{});
    static_cast<Vant::CompositeNegateAction&>(*mapper.composite_action_map.back().compositeAction).action = "stick";
    mapper.AddCompositeAction("above", Vant::CompositeBinaryAction("stick", 0.25f));
    mapper.AddCompositeAction("is_half", Vant::CompositeEqualAction("stick", 0.3f));
    Vant::CompositeCompareAction compare;
    compare.action = "stick";
    compare.treshold = 0.3f;
    mapper.AddCompositeAction("cmp", compare);

    Step([&] {
        mapper.OnKey(1, true);
        mapper.OnStick(0, 0, 0.3f);
    });
    EXPECT_EQ(mapper.GetActionValue("not_key"), 0.0f) << "a logical not of a key action";
    EXPECT_EQ(mapper.GetActionValue("neg_stick"), -0.3f) << "an arithmetic negation of a stick action";
    EXPECT_EQ(mapper.GetActionValue("above"), 1.0f);
    EXPECT_EQ(mapper.GetActionValue("is_half"), 1.0f);
    EXPECT_EQ(mapper.GetActionValue("cmp"), 0.0f);
    Step([&] { mapper.OnStick(0, 0, 0.1f); });
    EXPECT_EQ(mapper.GetActionValue("above"), 0.0f);
    EXPECT_EQ(mapper.GetActionValue("is_half"), 0.0f);
    EXPECT_EQ(mapper.GetActionValue("cmp"), -1.0f);
    Step([&] { mapper.OnStick(0, 0, std::nanf("")); });
    EXPECT_EQ(mapper.GetActionValue("cmp"), -1.0f) << "NaN compares below";
    EXPECT_EQ(mapper.GetActionValue("is_half"), 1.0f) << "NaN is neither less nor greater";
}

TEST_F(CompositeActions, ProgresiveRampsPausesAndRampsAgain) {
    mapper.BindInput("hold", 1, 1.0f);
    mapper.AddCompositeAction("out", Vant::CompositeProgresiveAction("hold", 0.5f, 1.0f));
    Step([&] { mapper.OnKey(1, true); });
    EXPECT_EQ(Value(), 0.0f) << "the update of the press";
    Step();
    EXPECT_NEAR(Value(), 1.0f / 15.0f, 1e-5f);
    float last = Value();
    int updates = 2;
    while (Value() < 1.0f && updates < 100) {
        Step();
        ++updates;
        EXPECT_GE(Value(), last);
        last = Value();
    }
    EXPECT_NEAR(Value(), 1.0f, 1e-5f);
    int atOne = 0;
    int zeros = 0;
    for (int i = 0; i < 60 && atOne + zeros < 100; ++i) {
        Step();
        if (Value() == 1.0f)
            ++atOne;
        else if (Value() == 0.0f)
            ++zeros;
        else
            break;
    }
    EXPECT_LE(atOne, 1);
    EXPECT_GT(zeros, 25) << "zero through the pause";
    EXPECT_GT(Value(), 0.0f) << "then the next ramp";
    EXPECT_LT(Value(), 1.0f);

    Step([&] { mapper.OnKey(1, false); });
    EXPECT_EQ(Value(), 0.0f);

    ActionMapper once;
    once.BindInput("hold", 1, 1.0f);
    once.AddCompositeAction("out", Vant::CompositeProgresiveAction("hold", 0.0f, -1.0f));
    once.OnKey(1, true);
    once.ApplyInputs();
    once.AdvanceAndEvaluateComposites(0.0f);
    EXPECT_EQ(once.GetActionValue("out"), 1.0f) << "no ramp time: full at once, no division by zero";
}

TEST_F(CompositeActions, TapsWithinTheWindow) {
    struct Case {
        float gap;
        bool fires;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.gap);
        mapper = ActionMapper();
        mapper.BindInput("tap", 1, 1.0f);
        Vant::CompositeTapsAction taps;
        taps.action = "tap";
        taps.time_limit = 0.3f;
        taps.required_tap_count = 1;
        mapper.AddCompositeAction("out", taps);
        Step([&] { mapper.OnKey(1, true); }, 0.1f);
        EXPECT_EQ(Value(), 0.0f) << "the opening tap is not counted";
        Step([&] { mapper.OnKey(1, false); }, c.gap / 2);
        EXPECT_EQ(Value(), 0.0f);
        Step([&] { mapper.OnKey(1, true); }, c.gap / 2);
        EXPECT_EQ(Value(), c.fires ? 1.0f : 0.0f);
        Step(0.01f);
        EXPECT_EQ(Value(), 0.0f) << "for one update only";
    }
}

TEST_F(CompositeActions, SelectFollowsTheLastChosen) {
    mapper.BindInput("one", 1, 1.0f);
    mapper.BindInput("two", 2, 1.0f);
    mapper.BindInput("three", 3, 1.0f);
    mapper.AddCompositeAction("out", Vant::CompositeSelectAction{"one", "two", "three"});
    Step();
    EXPECT_EQ(Value(), -1.0f);
    Step([&] { mapper.OnKey(1, true); });
    EXPECT_EQ(Value(), 0.0f);
    Step([&] { mapper.OnKey(3, true); });
    EXPECT_EQ(Value(), 2.0f);
    Step([&] { mapper.OnKey(3, false); });
    EXPECT_EQ(Value(), 0.0f) << "back to the one still held";
    Step([&] { mapper.OnKey(1, false); });
    EXPECT_EQ(Value(), -1.0f);
}

TEST_F(CompositeActions, CopiesCarryTheRunTimeState) {
    Vant::CompositeTapsAction taps;
    taps.lastTapValue = 0.75f;
    taps.tap_count = 2;
    mapper.AddCompositeAction("out", taps);
    const auto& copy = static_cast<const Vant::CompositeTapsAction&>(*mapper.composite_action_map[0].compositeAction);
    EXPECT_EQ(copy.lastTapValue, 0.75f);
    EXPECT_EQ(copy.tap_count, 2);
    EXPECT_NE(&copy, &taps);
    EXPECT_EQ(Vant::CompositeSelectAction{"a"}.GetInputActions(), (Vant::Vector<Vant::UtfString>{"a"}));
    EXPECT_EQ(Vant::CompositeBinaryAction("b", 1.0f).GetInputActions(), (Vant::Vector<Vant::UtfString>{"b"}));
}

} // namespace CompositeActionsTest
