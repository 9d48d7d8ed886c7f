#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/action/ActionMapperStack.h"
#include "engine/vant/action/CompositeActions.h"
#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace CameraActionMappersTest {

using Vant::ActionContext;
using Vant::ActionMapper;
using Vant::FreeLookCameraActionMapper;
using Vant::TwinStickShooterActionMapper;

const Vant::ControllerId kCameraKeyboard{Vant::ControllerType::KEYBOARD, 0};
const Vant::ControllerId kCameraPad{Vant::ControllerType::PAD, 0};

Vant::UtfString KeyAction(const ActionMapper& mapper, std::int32_t code, std::size_t index, float& value) {
    const auto found = mapper.key_to_action_map.find(code);
    if (found == mapper.key_to_action_map.end() || found->second.size() <= index)
        return "<none>";
    value = found->second[index].value;
    return found->second[index].action_name;
}

// The kind and operands of a composite, as "and(a,b)".
Vant::UtfString CompositeText(const ActionMapper& mapper, const char* name) {
    for (const auto& pair : mapper.composite_action_map) {
        if (pair.name != name)
            continue;
        std::string text = pair.compositeAction->GetTypeName();
        text += "(";
        const auto inputs = pair.compositeAction->GetInputActions();
        for (std::size_t i = 0; i < inputs.size(); ++i)
            text += (i ? "," : "") + std::string(inputs[i].c_str());
        text += ")";
        return Vant::UtfString(text.c_str());
    }
    return "<none>";
}

TEST(CameraActionMappers, FreeLookDefaultBindings) {
    FreeLookCameraActionMapper mapper;
    EXPECT_EQ(static_cast<std::uint32_t>(mapper.GetTypeHash()), 0xE7A8C278u);
    EXPECT_EQ(mapper.mouse_axis_action_names, (Vant::Vector<Vant::UtfString>{"_left_right_mouse", "_up_down_mouse"}));
    EXPECT_EQ(mapper.mouse_wheel_action, "distance");

    struct KeyRow {
        std::int32_t code;
        std::size_t index;
        const char* action;
        float value;
    };
    const KeyRow keys[] = {{164, 0, "alt", 1.0f},
                           {514, 0, "mouse_strafe", 1.0f},
                           {514, 1, "panning_mode", 1.0f},
                           {83, 0, "forward_backward", -1.0f},
                           {87, 0, "forward_backward", 1.0f},
                           {65, 0, "strafe_left_right", -1.0f},
                           {68, 0, "strafe_left_right", 1.0f}};
    std::size_t keyBindings = 0;
    for (const auto& entry : mapper.key_to_action_map)
        keyBindings += entry.second.size();
    EXPECT_EQ(keyBindings, 7u);
    for (const KeyRow& row : keys) {
        SCOPED_TRACE(row.code);
        float value = 0.0f;
        EXPECT_EQ(KeyAction(mapper, row.code, row.index, value), row.action);
        EXPECT_EQ(value, row.value);
    }

    using Key = Vant::ActionMap::StickKey;
    EXPECT_EQ(mapper.stick_to_action_map.size(), 4u);
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{1, 0}), "_left_right_stick");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{1, 1}), "_up_down_stick");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{0, 1}), "forward_backward");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{0, 0}), "strafe_left_right");

    ASSERT_EQ(mapper.composite_action_map.size(), 6u);
    const char* composites[][2] = {
        {"strafe_left_right", "CompositeAndAction(_left_right_mouse,mouse_strafe)"},
        {"strafe_up_down", "CompositeAndAction(_up_down_mouse,mouse_strafe)"},
        {"_left_right_amouse", "CompositeAndAction(_left_right_mouse,alt)"},
        {"_up_down_amouse", "CompositeAndAction(_up_down_mouse,alt)"},
        {"left_right", "CompositeAbsMaxAction(_left_right_stick,_left_right_amouse)"},
        {"up_down", "CompositeAbsMaxAction(_up_down_stick,_up_down_amouse)"},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mapper.composite_action_map[i].name, composites[i][0]) << "in binding order";
        EXPECT_EQ(CompositeText(mapper, composites[i][0]), composites[i][1]);
    }
}

TEST(CameraActionMappers, TwinStickDefaultBindings) {
    TwinStickShooterActionMapper mapper;
    EXPECT_EQ(static_cast<std::uint32_t>(mapper.GetTypeHash()), 0x297C3F90u);
    using Key = Vant::ActionMap::StickKey;
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{1, 1}), "_aim_forward_backward");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{1, 0}), "_aim_strafe_left_right");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{0, 1}), "_move_forward_backward_stick");
    EXPECT_EQ(mapper.stick_to_action_map.at(Key{0, 0}), "_move_left_right_stick");
    EXPECT_EQ(mapper.mouse_absolute_action_names,
              (Vant::Vector<Vant::UtfString>{"_aim_left_right_mouse", "_aim_forward_backward_mouse"}));
    float value = 0.0f;
    EXPECT_EQ(KeyAction(mapper, 83, 0, value), "_move_forward_backward_key");
    EXPECT_EQ(value, -1.0f);
    EXPECT_EQ(KeyAction(mapper, 68, 0, value), "_move_left_right_key");
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(CompositeText(mapper, "move_forward_backward"),
              "CompositeAbsMaxAction(_move_forward_backward_stick,_move_forward_backward_key)");
    EXPECT_EQ(CompositeText(mapper, "move_left_right"),
              "CompositeAbsMaxAction(_move_left_right_key,_move_left_right_stick)");

    // Filed by start-up registration; run here so that the case does not depend on an earlier one.
    Vant::RegisterCameraActionMapperTypes(*Vant::TypeRegistry::GetInstance());
    const Vant::Type* type = Vant::TypeRegistry::GetInstance()->FindType(mapper.GetTypeHash());
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsDerivedFrom(Vant::TypeHashOf<ActionMapper>()));
}

// The mappers driven through a context of their own, as the game drives them.
class CameraMapperContext : public ::testing::Test {
protected:
    template <class T> T& Add() {
        auto mapper = Vant::MakeShared<T>(Vant::GetAllocatorCore());
        context.GetDefaultMapper()->Push("camera", mapper, 0);
        return *mapper;
    }
    void Key(std::int32_t code, bool down) {
        ActionContext::InputEvent event;
        event.kind = down ? ActionContext::InputEvent::kKeyDown : ActionContext::InputEvent::kKeyUp;
        event.device = kCameraKeyboard;
        event.code = code;
        context.PostEvent(event);
    }
    void Stick(std::int32_t stick, float x, float y) {
        ActionContext::InputEvent event;
        event.kind = ActionContext::InputEvent::kStick;
        event.device = kCameraPad;
        event.code = stick;
        event.x = x;
        event.y = y;
        context.PostEvent(event);
    }
    void MouseRight(float dx) {
        ActionContext::InputEvent event;
        event.kind = ActionContext::InputEvent::kMouseMove;
        event.dx = dx;
        context.PostEvent(event);
    }

    ActionContext context;
};

TEST_F(CameraMapperContext, TwinStickOperandOrder) {
    auto& mapper = Add<TwinStickShooterActionMapper>();
    Key(68, true);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetActionValue("move_left_right"), 1.0f);
    Stick(0, -0.5f, 0.0f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetActionValue("move_left_right"), -0.5f) << "the stick is the later operand";
    Key(68, false);
    Key(87, true);
    Stick(0, 0.0f, -0.5f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetActionValue("move_forward_backward"), 1.0f) << "here the key is the later operand";
}

TEST_F(CameraMapperContext, FreeLookPanAccumulatesAndResets) {
    auto& mapper = Add<FreeLookCameraActionMapper>();
    Key(514, true);
    context.Update(0.1f);
    // The mouse reaches the strafe composite one update late and the pan one update later.
    const float expected[] = {0.0f, 0.0f, -0.25f, -0.5f, -0.75f, -1.0f, -1.0f};
    for (float pan : expected) {
        MouseRight(0.25f);
        context.Update(0.1f);
        EXPECT_EQ(mapper.GetPan().x, pan);
        EXPECT_EQ(mapper.GetPan().y, 0.0f);
    }
    Key(514, false);
    context.Update(0.1f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetPan().x, 0.0f) << "the release resets the pan";
    EXPECT_EQ(mapper.GetPan().y, 0.0f);
    MouseRight(1.0f);
    context.Update(0.1f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetPan().x, 0.0f) << "no pan while the button is up";
}

TEST_F(CameraMapperContext, FreeLookAxes) {
    auto& mapper = Add<FreeLookCameraActionMapper>();
    Stick(1, 0.6f, 0.0f);
    context.Update(0.1f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetLeftRight(), 0.6f) << "the right stick when alt is up";
    Stick(1, 0.0f, 0.0f);
    Key(164, true);
    MouseRight(0.25f);
    context.Update(0.1f);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetLeftRight(), 0.25f) << "the mouse while alt is held";
    Key(87, true);
    Stick(0, 0.0f, 0.0f);
    ActionContext::InputEvent wheel;
    wheel.kind = ActionContext::InputEvent::kMouseWheel;
    wheel.x = 2.0f;
    context.PostEvent(wheel);
    context.Update(0.1f);
    EXPECT_EQ(mapper.GetForwardBackward(), 1.0f);
    EXPECT_EQ(mapper.GetDistance(), 2.0f);
    EXPECT_EQ(mapper.GetUpDown(), 0.0f);
}

} // namespace CameraActionMappersTest
