#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/input/InputListener.h"

namespace InputListenerTest {

using Vant::ControllerId;
using Vant::ControllerType;

const ControllerId kPad1{ControllerType::PAD, 1};
const ControllerId kKeyboard{ControllerType::KEYBOARD, 0};

// Writes one line per callback, so order and payloads can be compared as text.
class RecordingListener : public Vant::InputListener {
public:
    using InputListener::InputListener;

    void OnMouseMove(float x, float y, float dx, float dy) override {
        Add("move " + Num(x) + " " + Num(y) + " " + Num(dx) + " " + Num(dy));
    }
    void OnMouseWheel(float delta) override { Add("wheel " + Num(delta)); }
    void OnKeyDown(const ControllerId& c, Vant::KeyCode code) override {
        Add("down " + Id(c) + " " + std::to_string(code));
        if (onKeyDown)
            onKeyDown(code);
    }
    void OnKeyUp(const ControllerId& c, Vant::KeyCode code) override {
        Add("up " + Id(c) + " " + std::to_string(code));
    }
    void OnTextBegin() override { Add("text-begin"); }
    void OnText(const Vant::UtfString& first, const Vant::UtfString& second) override {
        Add("text " + std::string(first.c_str()) + "/" + std::string(second.c_str()));
    }
    void OnStick(const ControllerId& c, std::int32_t stick, float x, float y) override {
        Add("stick " + Id(c) + " " + std::to_string(stick) + " " + Num(x) + " " + Num(y));
    }
    void OnTrigger(const ControllerId& c, std::int32_t trigger, float value) override {
        Add("trigger " + Id(c) + " " + std::to_string(trigger) + " " + Num(value));
    }
    void OnControllerConnection(const ControllerId& c, std::int32_t state) override {
        Add("connection " + Id(c) + " " + std::to_string(state));
    }

    std::vector<std::string> seen;
    std::function<void(Vant::KeyCode)> onKeyDown;

private:
    static std::string Num(float v) { return std::to_string(static_cast<int>(v * 100.0f)); }
    static std::string Id(const ControllerId& c) {
        return std::to_string(static_cast<int>(c.m_type)) + ":" + std::to_string(c.m_id);
    }
    void Add(std::string line) { seen.push_back(std::move(line)); }
};

TEST(InputListener, EveryKindReachesItsCallbackWithItsPayloadInArrivalOrder) {
    Vant::InputContext context;
    RecordingListener listener;
    context.AddListener(&listener);
    EXPECT_TRUE(listener.IsActive());

    context.SendMouseMove(0.25f, 0.5f, 0.01f, -0.02f);
    context.SendMouseWheel(-1.0f);
    context.SendKeyDown(kKeyboard, 65);
    context.SendKeyUp(kPad1, 260);
    context.SendTextBegin();
    context.SendText("ab", "cd");
    context.SendStick(kPad1, 1, 0.5f, -1.0f);
    context.SendTrigger(kPad1, 0, 0.75f);
    context.SendControllerConnection(kPad1, 1);
    EXPECT_TRUE(listener.seen.empty()) << "nothing runs on the posting side";

    listener.DispatchQueuedEvents();
    const std::vector<std::string> expected = {
        "move 25 50 1 -2", "wheel -100",          "down 0:0 65",      "up 1:1 260",       "text-begin",
        "text ab/cd",      "stick 1:1 1 50 -100", "trigger 1:1 0 75", "connection 1:1 1",
    };
    EXPECT_EQ(listener.seen, expected);
    EXPECT_EQ(listener.GetQueuedCount(), 0u);

    listener.seen.clear();
    listener.DispatchQueuedEvents();
    EXPECT_TRUE(listener.seen.empty()) << "a dispatch delivers each event once";
    context.RemoveListener(&listener);
}

TEST(InputListener, FullQueueKeepsTheOldestAndTheNewest) {
    struct Case {
        std::size_t capacity;
        int sent;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {512, 513, {}}, // filled below: 1..511 then 513
        {3, 3, {1, 2, 3}},
        {3, 5, {1, 2, 5}},
        {0, 2, {2}}, // a queue of no room still keeps the newest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", sent " << c.sent);
        std::vector<int> expected = c.expected;
        if (expected.empty()) {
            for (int i = 1; i <= 511; ++i)
                expected.push_back(i);
            expected.push_back(513);
        }
        Vant::InputContext context;
        RecordingListener listener(c.capacity);
        context.AddListener(&listener);
        for (int i = 1; i <= c.sent; ++i)
            context.SendKeyDown(kKeyboard, i);
        EXPECT_EQ(listener.GetQueuedCount(), expected.size());
        listener.DispatchQueuedEvents();
        std::vector<std::string> lines;
        for (int code : expected)
            lines.push_back("down 0:0 " + std::to_string(code));
        EXPECT_EQ(listener.seen, lines);
        context.RemoveListener(&listener);
    }
}

TEST(InputListener, RemovalStopsDeliveryAndEmptiesTheQueue) {
    Vant::InputContext context;
    RecordingListener self;
    RecordingListener other;
    context.AddListener(&self);
    context.AddListener(&other);
    self.onKeyDown = [&](Vant::KeyCode code) {
        if (code == 2)
            context.RemoveListener(&self);
    };
    for (int i = 1; i <= 4; ++i)
        context.SendKeyDown(kKeyboard, i);
    self.DispatchQueuedEvents();
    EXPECT_EQ(self.seen, (std::vector<std::string>{"down 0:0 1", "down 0:0 2"}))
        << "no callback after the one that removed its listener";
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(self.GetQueuedCount(), 0u);
    EXPECT_EQ(context.GetListenerCount(), 1u);

    context.SendKeyDown(kKeyboard, 5);
    self.DispatchQueuedEvents();
    EXPECT_EQ(self.seen.size(), 2u) << "a removed listener receives nothing more";
    other.DispatchQueuedEvents();
    EXPECT_EQ(other.seen.size(), 5u) << "the other listener is untouched";

    // Removing a listener that is not registered still deactivates it and empties its queue.
    context.RemoveListener(&other);
    context.AddListener(&self);
    context.SendKeyDown(kKeyboard, 6);
    Vant::InputContext elsewhere;
    elsewhere.RemoveListener(&self);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(self.GetQueuedCount(), 0u);
    context.RemoveListener(&self);
}

TEST(InputListener, LateListenerMissesEarlierEventsAndTextsAreCopies) {
    Vant::InputContext context;
    RecordingListener early;
    context.AddListener(&early);
    {
        Vant::UtfString typed("zz");
        context.SendText(typed, typed);
        typed = "changed";
    }
    RecordingListener late;
    context.AddListener(&late);
    context.SendKeyUp(kKeyboard, 27);
    early.DispatchQueuedEvents();
    late.DispatchQueuedEvents();
    EXPECT_EQ(early.seen, (std::vector<std::string>{"text zz/zz", "up 0:0 27"}));
    EXPECT_EQ(late.seen, (std::vector<std::string>{"up 0:0 27"}));
    context.RemoveListener(&early);
    context.RemoveListener(&late);
}

TEST(InputListener, DispatchWhileOtherThreadsBroadcastLosesNothingWithinCapacity) {
    Vant::InputContext context;
    RecordingListener listener;
    context.AddListener(&listener);
    constexpr int kPerThread = 100;
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                context.SendKeyDown(ControllerId{ControllerType::PAD, static_cast<std::uint64_t>(t)}, i);
        });
    // A callback that adds and removes a listener while others broadcast must not deadlock.
    RecordingListener extra;
    listener.onKeyDown = [&](Vant::KeyCode code) {
        if (code == 50) {
            context.AddListener(&extra);
            context.RemoveListener(&extra);
        }
    };
    go = true;
    std::size_t delivered = 0;
    for (int round = 0; round < 1000 && delivered < 4u * kPerThread; ++round) {
        listener.DispatchQueuedEvents();
        delivered = listener.seen.size();
        std::this_thread::yield();
    }
    for (std::thread& t : senders)
        t.join();
    listener.DispatchQueuedEvents();
    EXPECT_EQ(listener.seen.size(), 4u * kPerThread);
    context.RemoveListener(&listener);
}

TEST(InputListener, PadKeyRange) {
    const std::pair<Vant::KeyCode, bool> cases[] = {
        {255, false}, {256, true}, {282, true}, {283, false}, {-1, false}, {512, false}, {-2147483647 - 1, false}};
    for (const auto& [code, pad] : cases)
        EXPECT_EQ(Vant::IsPadKey(code), pad) << code;
}

} // namespace InputListenerTest
