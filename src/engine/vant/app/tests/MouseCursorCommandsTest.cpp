#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/app/framework/port/MousePort.h"
#include "engine/vant/app/input/InputListener.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace MouseCursorCommandsTest {

// Records what the manager asks of the mouse.
class CursorSpyMouse final : public Vant::MousePort {
public:
    void SetSensitivity(float) override {}
    void SetCursorVisible(bool visible) override { calls.push_back(visible ? "visible" : "hidden"); }
    void SetClipMode(std::int32_t) override {}
    void SetClipRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    Vant::Math::Vector2 GetPosition() const override { return position; }
    void SetCursorFile(Vant::UtfStringView path) override {
        calls.push_back("file " + std::string(path.data(), path.size()));
    }

    Vant::Math::Vector2 position{0.25f, 0.75f};
    std::vector<std::string> calls;
};

// Cursor resources by name: "<name>@<size>.cur" for the names it knows.
class CursorTestFiles final : public Vant::CursorFileSource {
public:
    bool FindCursorFile(Vant::UtfStringView name, std::uint32_t size, Vant::UtfString& file) override {
        const std::string text(name.data(), name.size());
        if (text.rfind("missing", 0) == 0)
            return false;
        file = Vant::UtfString((text + "@" + std::to_string(size) + ".cur").c_str());
        return true;
    }
};

// The file CursorTestFiles gives for a name at the size now set.
std::string CursorTestFile(const char* name) {
    return std::string(name) + "@" + std::to_string(Vant::ReadMouseCursorSize()) + ".cur";
}

// A manager of its own over a context with the spy mouse.
class CursorCommandsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager.RegisterInputListener(context, &mouse);
        manager.SetCursorFileSource(&files);
    }
    void TearDown() override { manager.UnregisterInputListener(context); }

    std::string Current() {
        manager.Update(0.0f);
        return manager.m_currentName.c_str();
    }

    Vant::InputContext context;
    CursorSpyMouse mouse;
    CursorTestFiles files;
    Vant::MouseCursorManager manager;
};

TEST_F(CursorCommandsFixture, RegisteringTheSameNameAndPriorityCountsUsesOfOneEntry) {
    const std::int32_t a = manager.RegisterCursor(1.0f, "pointer");
    EXPECT_EQ(manager.RegisterCursor(1.0f, "pointer"), a);
    const std::int32_t b = manager.RegisterCursor(2.0f, "pointer");
    const std::int32_t c = manager.RegisterCursor(1.0f, "hand");
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    Vant::MouseCursorManager::CursorEntry entry;
    ASSERT_TRUE(manager.FindEntry(a, entry));
    EXPECT_EQ(entry.registrations, 2);
    EXPECT_EQ(entry.shows, 0);

    // Unregistering takes a use; the last one removes the entry.
    manager.UnregisterCursor(a);
    manager.Update(0.0f);
    ASSERT_TRUE(manager.FindEntry(a, entry));
    EXPECT_EQ(entry.registrations, 1);
    manager.UnregisterCursor(a);
    EXPECT_TRUE(manager.FindEntry(a, entry)) << "requests wait for the render thread's update";
    manager.Update(0.0f);
    EXPECT_FALSE(manager.FindEntry(a, entry));
}

TEST_F(CursorCommandsFixture, TheHighestShownPriorityIsAppliedAndHidingFallsBack) {
    const std::int32_t low = manager.RegisterCursor(1.0f, "low");
    const std::int32_t high = manager.RegisterCursor(5.0f, "high");
    const std::int32_t never = manager.RegisterCursor(-6666.0f, "never");
    manager.ShowCursor(high);
    EXPECT_EQ(Current(), "high");
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"file " + CursorTestFile("high")}));
    EXPECT_EQ(manager.m_currentHash, Vant::StringHash::CalcHash(CursorTestFile("high").c_str()));

    manager.ShowCursor(low);
    manager.ShowCursor(never);
    EXPECT_EQ(Current(), "high") << "a lower priority shown later changes nothing";
    EXPECT_EQ(mouse.calls.size(), 1u);

    manager.HideCursor(high);
    EXPECT_EQ(Current(), "low");
    EXPECT_EQ(mouse.calls.back(), "file " + CursorTestFile("low"));

    // Hiding what is not shown does nothing.
    manager.HideCursor(high);
    manager.HideCursor(12345);
    EXPECT_EQ(Current(), "low");
    EXPECT_EQ(mouse.calls.size(), 2u);

    manager.HideCursor(low);
    EXPECT_EQ(Current(), "") << "only a cursor at or below the floor is left: none is chosen";
    EXPECT_EQ(manager.m_currentHash, 0u);
    EXPECT_EQ(mouse.calls.size(), 2u);
}

TEST_F(CursorCommandsFixture, ShowsAreCountedAndAnEqualPriorityGoesToTheFirstId) {
    const std::int32_t first = manager.RegisterCursor(2.0f, "first");
    const std::int32_t second = manager.RegisterCursor(2.0f, "second");
    manager.ShowCursor(second);
    EXPECT_EQ(Current(), "second");
    manager.ShowCursor(first);
    EXPECT_EQ(Current(), "first") << "the lower id wins a tie";
    manager.ShowCursor(first);
    manager.HideCursor(first);
    EXPECT_EQ(Current(), "first") << "still shown once";
    manager.HideCursor(first);
    EXPECT_EQ(Current(), "second");
}

TEST_F(CursorCommandsFixture, AnUnknownCursorResourceLeavesTheCursorAsItWas) {
    const std::int32_t known = manager.RegisterCursor(1.0f, "known");
    const std::int32_t missing = manager.RegisterCursor(3.0f, "missing");
    manager.ShowCursor(known);
    manager.Update(0.0f);
    const std::uint32_t hash = manager.m_currentHash;
    manager.ShowCursor(missing);
    EXPECT_EQ(Current(), "missing");
    EXPECT_EQ(manager.m_currentHash, hash);
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"file " + CursorTestFile("known")}));

    // Without any cursor resources nothing is applied either.
    manager.SetCursorFileSource(nullptr);
    manager.HideCursor(missing);
    EXPECT_EQ(Current(), "known");
    EXPECT_EQ(mouse.calls.size(), 1u);
}

TEST_F(CursorCommandsFixture, SystemCursorIsRecordedAtOnceAndShownByTheUpdate) {
    manager.ShowSystemCursor();
    EXPECT_TRUE(manager.m_systemCursorShown);
    EXPECT_TRUE(mouse.calls.empty());
    manager.HideSystemCursor();
    EXPECT_FALSE(manager.m_systemCursorShown);
    manager.Update(0.0f);
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"visible", "hidden"})) << "in request order";
}

TEST_F(CursorCommandsFixture, ACursorSizeChangeReappliesTheShownCursorOnce) {
    // The size setting belongs to the cursor resources; the test declares it when they have not.
    std::unique_ptr<Vant::ConfigVariable<std::uint32_t>> declared;
    Vant::ConfigVariableBase* size = Vant::ConfigVarRegistry::GetInstance()->Find("mouse_cursor_size");
    if (!size) {
        declared = std::make_unique<Vant::ConfigVariable<std::uint32_t>>("mouse_cursor_size", 0u, 32u);
        size = declared.get();
    }
    const Vant::UtfString before = size->GetValueString();
    size->SetFromString("32");

    const std::int32_t id = manager.RegisterCursor(1.0f, "pointer");
    manager.ShowSystemCursor();
    manager.ShowCursor(id);
    manager.Update(0.0f);
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"visible", "file pointer@32.cur"}));
    EXPECT_EQ(manager.m_appliedSize, 32);

    size->SetFromString("48");
    manager.Update(0.0f);
    manager.Update(0.0f);
    EXPECT_EQ(mouse.calls, (std::vector<std::string>{"visible", "file pointer@32.cur", "file pointer@48.cur"}));

    // Not while the system cursor is hidden.
    manager.HideSystemCursor();
    manager.Update(0.0f);
    size->SetFromString("64");
    manager.Update(0.0f);
    EXPECT_EQ(mouse.calls.back(), "hidden");
    size->SetFromString(before);
}

TEST_F(CursorCommandsFixture, PublishedPositionFollowsTheMouseUntilThePointerIsEngagedInPointerMode) {
    manager.Update(0.0f);
    EXPECT_EQ(manager.GetPointerPosition().x, 0.25f);
    EXPECT_EQ(manager.GetPointerPosition().y, 0.75f);

    manager.SetPointerEngaged(true);
    manager.Update(0.0f);
    EXPECT_FALSE(manager.IsPointerMode());
    EXPECT_EQ(manager.m_pointer.m_pointerPosition.x, 0.25f) << "engaging puts the pointer at the mouse";
    mouse.position = Vant::Math::Vector2(0.5f, 0.5f);
    manager.Update(0.0f);
    EXPECT_EQ(manager.GetPointerPosition().x, 0.5f) << "not in pointer mode: still the mouse";

    manager.SetPointerMode(true);
    manager.Update(0.0f);
    EXPECT_TRUE(manager.IsPointerMode());
    EXPECT_EQ(manager.GetPointerPosition().x, 0.25f);
    EXPECT_EQ(manager.GetPointerPosition().y, 0.75f);

    // Engaging again while engaged does not move the pointer back to the mouse.
    manager.m_pointer.m_pointerPosition = Vant::Math::Vector2(0.1f, 0.2f);
    manager.SetPointerEngaged(true);
    manager.Update(0.0f);
    EXPECT_EQ(manager.GetPointerPosition().x, 0.1f);

    manager.SetPointerEngaged(false);
    manager.SetPointerMode(false);
    manager.Update(0.0f);
    EXPECT_EQ(manager.GetPointerPosition().x, 0.5f);
}

TEST_F(CursorCommandsFixture, ThePointerHearsItsContextUntilUnregistered) {
    EXPECT_EQ(context.GetListenerCount(), 1u);
    EXPECT_TRUE(manager.m_pointer.IsActive());
    context.SendStick(Vant::ControllerId{Vant::ControllerType::PAD, 0}, 0, 1.0f, 0.0f);
    manager.Update(0.0f);
    EXPECT_EQ(manager.m_pointer.m_stickVelocity.x, 1.0f) << "the update takes the pointer's queued input";

    // A second context takes the pointer over; the first one's leaving then changes nothing.
    Vant::InputContext other;
    manager.RegisterInputListener(other, nullptr);
    EXPECT_EQ(context.GetListenerCount(), 0u);
    EXPECT_EQ(other.GetListenerCount(), 1u);
    manager.UnregisterInputListener(context);
    EXPECT_EQ(other.GetListenerCount(), 1u);
    manager.UnregisterInputListener(other);
    EXPECT_EQ(other.GetListenerCount(), 0u);
    EXPECT_FALSE(manager.m_pointer.IsActive());
    manager.Update(0.0f);
    EXPECT_EQ(manager.GetPointerPosition().x, 0.25f) << "no mouse: the last position stays";
}

TEST(GamepadPointerMovement, TheStickMovesThePointerWithinTheScreen) {
    struct Case {
        const char* name;
        float stickX, stickY;
        float seconds;
        int frames;
        float expectX, expectY; // from (0.5, 0.5); negative: only the direction is checked
    };
    const Case cases[] = {
        {"at rest", 0.0f, 0.0f, 0.1f, 10, 0.5f, 0.5f},
        {"inside the dead zone", 0.15f, -0.1f, 0.1f, 10, 0.5f, 0.5f},
        {"held right runs into the edge", 1.0f, 0.0f, 0.5f, 20, 1.0f, 0.5f},
        {"held up runs into the top", 0.0f, 1.0f, 0.5f, 20, 0.5f, 0.0f},
        {"held down-left", -1.0f, -1.0f, 0.5f, 20, 0.0f, 1.0f},
        {"a frame without time", 1.0f, 1.0f, 0.0f, 5, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vant::InputContext context;
        Vant::GamepadPointer pointer;
        context.AddListener(&pointer);
        pointer.m_pointerPosition = Vant::Math::Vector2(0.5f, 0.5f);
        context.SendStick(Vant::ControllerId{Vant::ControllerType::PAD, 0}, 0, c.stickX, c.stickY);
        for (int i = 0; i < c.frames; ++i)
            pointer.Update(c.seconds);
        EXPECT_FLOAT_EQ(pointer.m_pointerPosition.x, c.expectX);
        EXPECT_FLOAT_EQ(pointer.m_pointerPosition.y, c.expectY);
        context.RemoveListener(&pointer);
    }

    // Speed builds up: the second of two equal frames moves further than the first.
    Vant::GamepadPointer pointer;
    pointer.m_pointerPosition = Vant::Math::Vector2(0.0f, 0.5f);
    pointer.m_stickVelocity = Vant::Math::Vector2(1.0f, 0.0f);
    pointer.Update(0.05f);
    const float first = pointer.m_pointerPosition.x;
    pointer.Update(0.05f);
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(pointer.m_pointerPosition.x - first, first);
    // A half deflection is slower than a full one over the same time.
    Vant::GamepadPointer half;
    half.m_pointerPosition = Vant::Math::Vector2(0.0f, 0.5f);
    half.m_stickVelocity = Vant::Math::Vector2(0.5f, 0.0f);
    half.Update(0.05f);
    half.Update(0.05f);
    EXPECT_LT(half.m_pointerPosition.x, pointer.m_pointerPosition.x);
}

} // namespace MouseCursorCommandsTest
