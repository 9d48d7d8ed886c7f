#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionTypes.h"
#include "engine/vant/action/CompositeActions.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ActionMapperTest {

using Vant::ActionMapper;

// What the action context does to one mapper in an update, input in between.
template <class Input> void Step(ActionMapper& mapper, Input input, float frameTime = 1.0f / 30.0f) {
    mapper.StorePreviousValues();
    input();
    mapper.ApplyInputs();
    mapper.AdvanceAndEvaluateComposites(frameTime);
}

void Step(ActionMapper& mapper) {
    Step(mapper, [] {});
}

TEST(ActionMapper, TheInputOfGreatestMagnitudeWinsTheNewestOnTies) {
    ActionMapper mapper;
    mapper.BindInput("move", 87, 2.0f);
    mapper.BindStick("move", 0, 1);
    Step(mapper, [&] {
        mapper.OnStick(0, 1, 0.5f);
        mapper.OnKey(87, true);
    });
    EXPECT_EQ(mapper.GetActionValue("move"), 2.0f);
    Step(mapper, [&] { mapper.OnKey(87, false); });
    EXPECT_EQ(mapper.GetActionValue("move"), 0.5f) << "the stick shows again once the key is up";

    ActionMapper keys;
    keys.BindInput("fire", 1, 1.0f);
    keys.BindInput("fire", 2, 1.0f);
    keys.BindInputAxis("turn", 65, 68);
    Step(keys, [&] {
        keys.OnKey(1, true);
        keys.OnKey(2, true);
        keys.OnKey(65, true);
        keys.OnKey(68, true);
    });
    EXPECT_EQ(keys.GetActionValue("turn"), 1.0f) << "of -1 and 1 held together, the later press";
    Step(keys, [&] {
        keys.OnKey(1, false);
        keys.OnKey(65, false);
        keys.OnKey(65, true);
    });
    EXPECT_EQ(keys.GetActionValue("fire"), 1.0f) << "one of two keys released leaves the action held";
    EXPECT_EQ(keys.GetActionValue("turn"), -1.0f);
}

TEST(ActionMapper, PulsesLastOneUpdate) {
    ActionMapper mapper;
    mapper.BindInput("open", ActionMapper::kDoubleClickCode, 1.0f);
    Step(mapper, [&] { mapper.OnKey(ActionMapper::kDoubleClickCode, true); });
    EXPECT_TRUE(mapper.IsActionStarted("open"));
    Step(mapper);
    EXPECT_EQ(mapper.GetActionValue("open"), 0.0f);
    EXPECT_TRUE(mapper.IsActionStopped("open"));

    Step(mapper, [&] { mapper.PulseAction("jump", 3.0f); });
    EXPECT_EQ(mapper.GetActionValue("jump"), 3.0f);
    Step(mapper);
    EXPECT_EQ(mapper.GetActionValue("jump"), 0.0f);
}

TEST(ActionMapper, HandlersReportWhetherInputIsConsumed) {
    ActionMapper mapper;
    mapper.key_to_action_map[40];
    mapper.BindInput("a", 41, 1.0f);
    mapper.BindInput("b", 41, 1.0f);
    mapper.SetActionBlocking("b", false);
    mapper.BindTrigger("shoot", 0x102);
    mapper.SetMouseAxisAction("look", 1);

    EXPECT_TRUE(mapper.OnKey(40, true)) << "a bound code with an empty list is consumed";
    EXPECT_FALSE(mapper.OnKey(42, true)) << "an unbound code passes";
    EXPECT_FALSE(mapper.OnKey(41, true)) << "one non-blocking action lets the key pass";
    EXPECT_TRUE(mapper.OnTrigger(0x102, 0.5f));
    EXPECT_FALSE(mapper.OnTrigger(0x103, 0.5f));
    EXPECT_FALSE(mapper.OnStick(0, 0, 1.0f));
    EXPECT_TRUE(mapper.OnMouseAxis(1, 4.0f));
    EXPECT_FALSE(mapper.OnMouseAxis(0, 4.0f)) << "an empty name is unbound";
    EXPECT_FALSE(mapper.OnMouseAxis(7, 4.0f)) << "an axis the list does not reach";
    EXPECT_FALSE(mapper.OnMouseAxis(-1, 4.0f));
    EXPECT_FALSE(mapper.OnMouseWheel(1.0f));
    mapper.ApplyInputs();
    EXPECT_EQ(mapper.GetInputTable().count("a"), 1u);
    EXPECT_EQ(mapper.GetActionValue("look"), 4.0f) << "mouse values go straight to the current values";
    EXPECT_EQ(mapper.GetInputTable().count("look"), 0u);

    mapper.UnbindInput("b", 41);
    EXPECT_TRUE(mapper.IsBlockingAction("b")) << "unbinding makes the action blocking";
    EXPECT_TRUE(mapper.OnKey(41, true)) << "the remaining binding blocks";
    mapper.UnbindInput("a", 41);
    EXPECT_EQ(mapper.key_to_action_map.count(41), 0u) << "an emptied code leaves the map";
}

TEST(ActionMapper, ChangeAndEdges) {
    ActionMapper mapper;
    mapper.SetActionValue("zero", 0.0f);
    EXPECT_TRUE(mapper.IsActionChanged("zero")) << "a first value counts as a change, even 0";
    EXPECT_FALSE(mapper.IsActionActive("zero"));
    mapper.StorePreviousValues();
    EXPECT_FALSE(mapper.IsActionChanged("zero"));
    mapper.SetActionValue("nan", std::nanf(""));
    EXPECT_FALSE(mapper.IsActionActive("nan"));
    mapper.StorePreviousValues();
    EXPECT_FALSE(mapper.IsActionChanged("nan")) << "NaN against NaN is unchanged";
    EXPECT_FALSE(mapper.IsActionChanged("never"));
}

TEST(ActionMapper, DeactivationStopsEveryActionAndIgnoresInput) {
    ActionMapper mapper;
    mapper.BindInput("fire", 1, 1.0f);
    mapper.BindInput("idle", 2, 1.0f);
    Step(mapper, [&] {
        mapper.OnKey(1, true);
        mapper.OnKey(2, true);
        mapper.OnKey(2, false);
    });
    mapper.StorePreviousValues();
    mapper.Deactivate();
    EXPECT_FALSE(mapper.IsActive());
    EXPECT_TRUE(mapper.IsActionStopped("fire"));
    EXPECT_FALSE(mapper.IsActionChanged("idle"));
    EXPECT_FALSE(mapper.OnKey(1, true));
    mapper.ApplyInputs();
    EXPECT_EQ(mapper.GetActionValue("fire"), 0.0f) << "input offered while inactive changes nothing";
    mapper.Activate();
    EXPECT_EQ(mapper.GetActionValue("fire"), 1.0f) << "activation brings back the values kept";
    EXPECT_TRUE(mapper.OnKey(1, false));
}

TEST(ActionMapper, BindingQueriesAndClearing) {
    ActionMapper mapper;
    mapper.BindInput("fire", 1, 0.5f);
    mapper.BindInput("fire", 1, 0.7f);
    mapper.BindInput("fire", 2, 1.0f);
    mapper.BindStick("look", 1, 0);
    mapper.BindStick("look", 0, 1);
    mapper.BindStick("other", 0, 1);
    mapper.SetMouseAbsoluteAxisAction("aim", 0);
    mapper.SetMouseWheelAction("zoom");
    mapper.SetActionBlocking("fire", false);
    mapper.SetActionBlocking("fire", false);
    EXPECT_EQ(mapper.non_blocking_action_set.size(), 1u);

    Vant::Vector<std::int32_t> codes;
    mapper.GetInputsForAction("fire", codes);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (Vant::Vector<std::int32_t>{1, 2})) << "each code once";
    Vant::Vector<std::int32_t> sticks;
    mapper.GetStickForAction("look", sticks);
    EXPECT_EQ(sticks, (Vant::Vector<std::int32_t>{1})) << "(0, 1) was rebound to another action";
    EXPECT_EQ(mapper.GetBindingValue("fire", 1), 0.5f) << "the first binding";
    EXPECT_EQ(mapper.GetBindingValue("fire", 9), 0.0f);
    EXPECT_EQ(mapper.key_to_action_map.count(9), 0u) << "a query binds nothing";
    EXPECT_FALSE(mapper.OnKey(9, true)) << "so the key still reaches lower mappers";

    mapper.ClearBindings();
    EXPECT_TRUE(mapper.key_to_action_map.empty());
    EXPECT_TRUE(mapper.stick_to_action_map.empty());
    EXPECT_TRUE(mapper.mouse_wheel_action.empty());
    ASSERT_EQ(mapper.mouse_absolute_action_names.size(), 2u) << "the mouse lists keep their length";
    EXPECT_TRUE(mapper.mouse_absolute_action_names[0].empty());
    EXPECT_EQ(mapper.non_blocking_action_set.size(), 1u) << "the non-blocking set is not touched";
    mapper.SetMouseAxisAction("far", 2);
    EXPECT_EQ(mapper.mouse_axis_action_names.size(), 2u) << "an axis out of range is refused";
}

TEST(ActionMapper, CompositesAreCopiesReplacedByName) {
    Vant::RegisterActionTypes(*Vant::TypeRegistry::GetInstance());
    ActionMapper mapper;
    Vant::CompositeAndAction both{"a", "b"};
    EXPECT_TRUE(mapper.AddCompositeAction("x", both));
    EXPECT_TRUE(mapper.AddCompositeAction("y", Vant::CompositeOrAction{"a"}));
    both.actions.clear();
    EXPECT_TRUE(mapper.AddCompositeAction("x", Vant::CompositeAbsMaxAction{"a"}));
    ASSERT_EQ(mapper.composite_action_map.size(), 2u);
    EXPECT_EQ(mapper.composite_action_map[1].name, "x") << "the replacement goes to the end";
    EXPECT_STREQ(mapper.composite_action_map[1].compositeAction->GetTypeName(), "CompositeAbsMaxAction");

    struct UnknownComposite : Vant::CompositeAction {
        const char* GetTypeName() const override { return "UnknownComposite"; }
        Vant::TypeHash GetTypeHash() const override { return Vant::TypeHash(0x1234567u); }
    };
    EXPECT_FALSE(mapper.AddCompositeAction("z", UnknownComposite{}));
    EXPECT_EQ(mapper.composite_action_map.size(), 2u);

    Vant::Vector<Vant::UtfString> names;
    mapper.BindStick("s", 0, 0);
    mapper.GetActionNames(names);
    EXPECT_EQ(names, (Vant::Vector<Vant::UtfString>{"s", "y", "x"}));

    Vant::ActionMap copy;
    copy = mapper;
    EXPECT_EQ(copy.composite_action_map[0].compositeAction, mapper.composite_action_map[0].compositeAction)
        << "a copied map shares the composites";
}

} // namespace ActionMapperTest
