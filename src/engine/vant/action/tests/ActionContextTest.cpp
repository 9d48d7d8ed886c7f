#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/action/ActionListener.h"
#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionMapperStack.h"

namespace ActionContextTest {

using Vant::ActionContext;
using Vant::ActionMapper;
using Vant::ActionMapperStack;
using Vant::ControllerId;
using Vant::ControllerType;
using Vant::SharedPtr;

const ControllerId kPad{ControllerType::PAD, 3};
const ControllerId kKeyboard{ControllerType::KEYBOARD, 0};

// Records what it is offered and answers as its bindings say.
class RecordingMapper : public ActionMapper {
public:
    bool OnKey(std::int32_t keyCode, bool pressed) override {
        keys.emplace_back(keyCode, pressed);
        return ActionMapper::OnKey(keyCode, pressed);
    }
    bool OnMouseAxis(std::int32_t axis, float value) override {
        if (axis == 1)
            mouseY.push_back(value);
        mouseCalls.push_back(axis);
        return ActionMapper::OnMouseAxis(axis, value);
    }
    void Update(float frameTime) override { updates.push_back(frameTime); }

    Vant::Vector<std::pair<std::int32_t, bool>> keys;
    Vant::Vector<float> mouseY;
    Vant::Vector<std::int32_t> mouseCalls;
    Vant::Vector<float> updates;
};

SharedPtr<RecordingMapper> MakeRecordingMapper() { return Vant::MakeShared<RecordingMapper>(Vant::GetAllocatorCore()); }

ActionContext::InputEvent KeyEvent(const ControllerId& device, std::int32_t code, bool down) {
    ActionContext::InputEvent event;
    event.kind = down ? ActionContext::InputEvent::kKeyDown : ActionContext::InputEvent::kKeyUp;
    event.device = device;
    event.code = code;
    return event;
}

ActionContext::InputEvent StickEvent(const ControllerId& device, std::int32_t stick, float x, float y) {
    ActionContext::InputEvent event;
    event.kind = ActionContext::InputEvent::kStick;
    event.device = device;
    event.code = stick;
    event.x = x;
    event.y = y;
    return event;
}

Vant::User PadUser(const char* id) { return Vant::User(id, kPad, "player", nullptr); }

TEST(ActionMapperStack, KeepsMappersByPriorityInInsertionOrder) {
    ActionMapperStack stack;
    auto a = Vant::MakeShared<ActionMapper>(Vant::GetAllocatorCore());
    auto b = Vant::MakeShared<ActionMapper>(Vant::GetAllocatorCore());
    auto c = Vant::MakeShared<ActionMapper>(Vant::GetAllocatorCore());
    auto d = Vant::MakeShared<ActionMapper>(Vant::GetAllocatorCore());
    EXPECT_TRUE(stack.Push("a", a, 10));
    EXPECT_TRUE(stack.Push("b", b, 0));
    EXPECT_TRUE(stack.Push("c", c, 10));
    EXPECT_TRUE(stack.AddMapper("d", d, -5));
    EXPECT_FALSE(stack.Push("a", d, 99)) << "a name stands once";
    Vant::Vector<Vant::UtfString> order;
    for (const auto& entry : stack.GetMappers())
        order.push_back(entry.name);
    EXPECT_EQ(order, (Vant::Vector<Vant::UtfString>{"d", "b", "a", "c"}));
    EXPECT_EQ(stack.Find("c"), c.get());
    EXPECT_EQ(stack.FindMapper("zz"), nullptr);

    stack.Remove("zz");
    EXPECT_EQ(stack.GetMappers().size(), 4u);
    stack.Remove("a");
    EXPECT_EQ(stack.Find("a"), nullptr);
    stack.RemoveMapper(b.get());
    EXPECT_EQ(stack.Find("b"), nullptr);
    EXPECT_EQ(stack.GetMappers().size(), 2u);
}

TEST(ActionContext, HasADefaultStackAndOneStackPerUser) {
    EXPECT_TRUE(ActionContext::GetInstance()->GetDefaultMapper());
    EXPECT_EQ(ActionContext::GetInstance(), ActionContext::GetInstance());

    ActionContext context;
    auto defaultStack = context.GetDefaultMapper();
    ASSERT_TRUE(defaultStack);
    EXPECT_FALSE(context.AddStack(Vant::User())) << "the empty name has its stack";
    context.OnUserEvent(PadUser("p1"), ActionContext::kUserSignedIn);
    auto own = context.FindMapper("p1");
    ASSERT_TRUE(own);
    EXPECT_FALSE(context.AddStack(PadUser("p1")));
    EXPECT_EQ(context.GetStacksForDevice(kPad), (Vant::Vector<SharedPtr<ActionMapperStack>>{defaultStack, own}));
    EXPECT_EQ(context.GetStacksForDevice(kKeyboard), (Vant::Vector<SharedPtr<ActionMapperStack>>{defaultStack}));

    Vant::Vector<Vant::UtfString> names;
    context.ForEachStack([&](const Vant::UtfString& name, ActionMapperStack&) { names.push_back(name); });
    EXPECT_EQ(names, (Vant::Vector<Vant::UtfString>{"p1", ""})) << "the last created first";

    context.OnUserEvent(Vant::User(), ActionContext::kUserSignedOut);
    EXPECT_TRUE(context.GetDefaultMapper()) << "no sign-out removes the default stack";
    context.OnUserEvent(PadUser("p1"), ActionContext::kUserSignedOut);
    EXPECT_FALSE(context.FindMapper("p1"));
    EXPECT_EQ(context.GetStacksForDevice(kPad).size(), 1u);
}

TEST(ActionContext, OffersKeysFromTheHighestPriorityDown) {
    ActionContext context;
    auto low = MakeRecordingMapper();
    auto high = MakeRecordingMapper();
    low->BindInput("low", 32, 1.0f);
    high->BindInput("high", 32, 1.0f);
    context.GetDefaultMapper()->Push("low", low, 10);
    context.GetDefaultMapper()->Push("high", high, 20);

    context.PostEvent(KeyEvent(kKeyboard, 32, true));
    context.Update(0.1f);
    EXPECT_TRUE(high->IsActionActive("high"));
    EXPECT_TRUE(low->keys.empty()) << "a blocking press stops at the higher mapper";
    context.PostEvent(KeyEvent(kKeyboard, 32, false));
    context.Update(0.1f);
    EXPECT_EQ(low->keys.size(), 1u) << "releases reach every mapper";
    EXPECT_EQ(high->updates, (Vant::Vector<float>{0.1f, 0.1f}));

    // The user stack joins the default one for the pad, merged by priority.
    context.OnUserEvent(PadUser("p1"), ActionContext::kUserSignedIn);
    auto user = MakeRecordingMapper();
    user->BindInput("user", 32, 1.0f);
    context.FindMapper("p1")->Push("user", user, 25);
    context.DispatchKey(kPad, 32, true);
    EXPECT_EQ(user->keys.size(), 1u);
    EXPECT_EQ(high->keys.size(), 2u) << "the user's blocking mapper ranks above";
    context.DispatchKey(kKeyboard, 32, true);
    EXPECT_EQ(user->keys.size(), 1u) << "the keyboard has no owner: the default stack only";
}

TEST(ActionContext, AnExclusiveMapperSwallowsPressesButNotReleases) {
    ActionContext context;
    auto below = MakeRecordingMapper();
    auto exclusive = MakeRecordingMapper();
    below->BindInput("x", 10, 1.0f);
    below->BindStick("s", 0, 0);
    exclusive->SetExclusive(true);
    context.GetDefaultMapper()->Push("below", below, 0);
    context.GetDefaultMapper()->Push("exclusive", exclusive, 1);
    context.DispatchKey(kKeyboard, 10, true);
    context.DispatchStickAxis(kPad, 0, 0, 0.8f);
    context.DispatchKey(kKeyboard, 10, false);
    context.DispatchStickAxis(kPad, 0, 0, 0.0f);
    EXPECT_EQ(below->keys, (Vant::Vector<std::pair<std::int32_t, bool>>{{10, false}}));
    below->ApplyInputs();
    EXPECT_EQ(below->GetActionValue("s"), 0.0f);
    exclusive->Deactivate();
    context.DispatchKey(kKeyboard, 10, true);
    EXPECT_EQ(below->keys.size(), 2u) << "an inactive exclusive mapper passes input on";
}

TEST(ActionContext, SticksDriveDirectionKeysWithHysteresis) {
    ActionContext context;
    auto mapper = MakeRecordingMapper();
    context.GetDefaultMapper()->Push("m", mapper, 0);
    struct Step {
        float x;
        float y;
        Vant::Vector<std::pair<std::int32_t, bool>> keys;
    };
    const Step steps[] = {
        {0.45f, 0.1f, {}},
        {0.7f, 0.1f, {{275, true}}},
        {0.45f, 0.1f, {}},
        {0.1f, 0.45f, {{275, false}, {277, true}}},
        {0.1f, 0.15f, {{277, false}}},
        {-0.9f, 0.0f, {{276, true}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
        mapper->keys.clear();
        context.OnStick(kPad, 0, step.x, step.y);
        EXPECT_EQ(mapper->keys, step.keys);
    }
    mapper->keys.clear();
    context.OnStick(kPad, 5, 0.0f, -0.9f);
    EXPECT_EQ(mapper->keys, (Vant::Vector<std::pair<std::int32_t, bool>>{{273, true}}))
        << "stick numbers clamp to the right stick";
}

TEST(ActionContext, StickDeadZoneAndMouseAccumulation) {
    ActionContext context;
    auto mapper = MakeRecordingMapper();
    mapper->BindStick("sx", 0, 0);
    mapper->BindStick("sy", 0, 1);
    mapper->SetMouseAxisAction("my", 1);
    context.GetDefaultMapper()->Push("m", mapper, 0);
    context.SetMouseScale(2.0f);

    context.PostEvent(StickEvent(kPad, 0, 0.1f, 0.15f));
    ActionContext::InputEvent move;
    move.kind = ActionContext::InputEvent::kMouseMove;
    move.dy = 3.0f;
    context.PostEvent(move);
    move.dy = 2.0f;
    context.PostEvent(move);
    context.Update(0.0f);
    EXPECT_EQ(mapper->GetActionValue("sx"), 0.0f) << "inside the dead zone";
    EXPECT_EQ(mapper->GetActionValue("sy"), 0.0f);
    EXPECT_EQ(mapper->mouseY, (Vant::Vector<float>{-10.0f})) << "one delta for the update, upward positive";
    EXPECT_EQ(mapper->GetActionValue("my"), -10.0f);
    context.PostEvent(StickEvent(kPad, 0, 0.3f, 0.15f));
    context.Update(0.0f);
    EXPECT_EQ(mapper->GetActionValue("sx"), 0.3f);
    EXPECT_EQ(mapper->GetActionValue("my"), 0.0f) << "no movement this update";
}

TEST(ActionContext, MouseMovementReachesTheDefaultStackFirst) {
    ActionContext context;
    context.OnUserEvent(Vant::User("p1", ControllerId{ControllerType::MOUSE, 0}, "player", nullptr),
                        ActionContext::kUserSignedIn);
    auto shared = MakeRecordingMapper();
    auto own = MakeRecordingMapper();
    shared->SetMouseAxisAction("look", 0);
    own->SetMouseAxisAction("look", 0);
    context.GetDefaultMapper()->Push("shared", shared, 5);
    context.FindMapper("p1")->Push("own", own, 7);
    context.DispatchMouseMove(0.5f, 0.5f, 1.0f, 0.0f);
    EXPECT_FALSE(shared->mouseCalls.empty());
    EXPECT_TRUE(own->mouseCalls.empty()) << "the default stack's mapper consumed it";
}

class RecordingListener : public Vant::ActionListener {
public:
    void OnActionChanged(ActionMapperStack&, const Vant::UtfString& action, float previous, float current) override {
        changes.push_back({action, previous, current});
    }
    struct Change {
        Vant::UtfString action;
        float previous;
        float current;
        bool operator==(const Change& other) const {
            return action == other.action && previous == other.previous && current == other.current;
        }
    };
    Vant::Vector<Change> changes;
};

TEST(ActionContext, ListenersHearChangesAtTheNextUpdateAndFiltersRewriteValues) {
    ActionContext context;
    auto mapper = MakeRecordingMapper();
    mapper->BindInput("fire", 1, 1.0f);
    mapper->BindInput("boost", 2, 1.0f);
    auto stack = context.GetDefaultMapper();
    stack->Push("m", mapper, 0);
    RecordingListener listener;
    stack->AddListener(&listener);
    stack->SetValueFilter([](ActionMapper&, const Vant::UtfString& action, float& value) {
        if (action != "boost")
            return false;
        value *= 4.0f;
        return true;
    });

    context.PostEvent(KeyEvent(kKeyboard, 1, true));
    context.PostEvent(KeyEvent(kKeyboard, 2, true));
    context.Update(0.0f);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(mapper->GetActionValue("boost"), 4.0f);
    context.Update(0.0f);
    ASSERT_EQ(listener.changes.size(), 2u);
    for (const auto& change : listener.changes)
        EXPECT_EQ(change.previous, 0.0f);
    listener.changes.clear();
    context.PostEvent(KeyEvent(kKeyboard, 1, false));
    context.Update(0.0f);
    context.Update(0.0f);
    EXPECT_EQ(listener.changes, (Vant::Vector<RecordingListener::Change>{{"fire", 1.0f, 0.0f}}));
    stack->RemoveListener(&listener);
    stack->SetValueFilter(nullptr);
    context.Update(0.0f);
}

TEST(ActionContext, AFullQueueKeepsTheOldestAndTheNewest) {
    ActionContext context;
    auto mapper = MakeRecordingMapper();
    context.GetDefaultMapper()->Push("m", mapper, 0);
    for (std::int32_t i = 0; i < 600; ++i)
        context.PostEvent(KeyEvent(kKeyboard, i, true));
    context.Update(0.0f);
    ASSERT_EQ(mapper->keys.size(), ActionContext::kEventQueueCapacity);
    EXPECT_EQ(mapper->keys[510].first, 510);
    EXPECT_EQ(mapper->keys.back().first, 599);
}

} // namespace ActionContextTest
