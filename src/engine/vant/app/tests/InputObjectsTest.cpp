#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "engine/vant/app/input/GamepadPointer.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace InputObjectsTest {

const Vant::ControllerId kInputObjectsPad0{Vant::ControllerType::PAD, 0};

TEST(GamepadPointer, StickShapingThroughDeadZoneAndOuterLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        float expectX, expectY;
    };
    const Case cases[] = {
        {0.2f, 0.0f, 0.0f, 0.0f},  {-0.2f, 0.0f, 0.0f, 0.0f}, {0.59f, 0.0f, 0.5f, 0.0f},  {-0.59f, 0.0f, -0.5f, 0.0f},
        {0.98f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 0.0f},  {0.0f, 0.59f, 0.0f, -0.5f}, {0.0f, -0.59f, 0.0f, 0.5f},
        {0.0f, 1.0f, 0.0f, -1.0f}, {nan, nan, 0.0f, 0.0f},    {0.59f, -1.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Vant::GamepadPointer pointer;
        pointer.m_stickVelocity = Vant::Math::Vector2(9.0f, 9.0f);
        pointer.OnStick(kInputObjectsPad0, 0, c.x, c.y);
        EXPECT_NEAR(pointer.m_stickVelocity.x, c.expectX, 1e-6f);
        EXPECT_NEAR(pointer.m_stickVelocity.y, c.expectY, 1e-6f);
    }

    Vant::GamepadPointer scaled;
    scaled.m_verticalScale = 2.0f;
    scaled.OnStick(Vant::ControllerId{Vant::ControllerType::PAD, 3}, 0, 0.0f, -0.59f);
    EXPECT_NEAR(scaled.m_stickVelocity.y, 1.0f, 1e-6f) << "any controller, vertical factor applied";
    scaled.OnStick(kInputObjectsPad0, 1, 1.0f, 1.0f);
    EXPECT_NEAR(scaled.m_stickVelocity.x, 0.0f, 1e-6f) << "other sticks leave the vector alone";
    EXPECT_NEAR(scaled.m_stickVelocity.y, 1.0f, 1e-6f);
}

TEST(GamepadPointer, MouseMovesOnlyWhileTheHybridTestIsOn) {
    Vant::ConfigVariable<bool>& hybrid = Vant::GetMouseCursorHybridTestVariable();
    ASSERT_FALSE(hybrid.Get());
    Vant::GamepadPointer pointer;
    pointer.OnMouseMove(0.25f, 0.75f, 0.1f, 0.1f);
    EXPECT_EQ(pointer.m_pointerPosition.x, 0.0f);
    EXPECT_EQ(pointer.m_pointerPosition.y, 0.0f);
    hybrid.Set(true);
    pointer.OnMouseMove(0.25f, 0.75f, 0.1f, 0.1f);
    hybrid.ResetToDefault();
    EXPECT_EQ(pointer.m_pointerPosition.x, 0.25f);
    EXPECT_EQ(pointer.m_pointerPosition.y, 0.75f);
}

TEST(MouseCursorManager, StartsIdleOnAFullHdScreenWithTheDefaultPointer) {
    const Vant::MouseCursorManager manager;
    EXPECT_EQ(manager.m_nextId, 0);
    EXPECT_FALSE(manager.m_systemCursorShown);
    EXPECT_TRUE(manager.m_currentName.empty());
    EXPECT_EQ(manager.m_currentHash, 0u);
    EXPECT_FALSE(manager.m_pointerEngaged);
    EXPECT_FALSE(manager.m_pointerMode);
    EXPECT_TRUE(manager.m_commands.empty());
    EXPECT_EQ(manager.GetScreenSize().x, 1920.0f);
    EXPECT_EQ(manager.GetScreenSize().y, 1080.0f);
    const Vant::GamepadPointer& pointer = manager.m_pointer;
    EXPECT_EQ(pointer.m_deadZone, 0.2f);
    EXPECT_EQ(pointer.m_saturation, 0.98f);
    EXPECT_EQ(pointer.m_verticalScale, 1.0f);
    EXPECT_EQ(pointer.m_tuningC, 16.0f);
    EXPECT_EQ(pointer.m_curve[0], 0.3f);
    EXPECT_EQ(pointer.m_curve[1], 1.4f);
    EXPECT_EQ(pointer.m_curve[2], 2.0f);
    EXPECT_EQ(pointer.m_tuningE[0], 1.2f);
    EXPECT_EQ(pointer.m_tuningE[1], 1.2f);
}

TEST(MouseCursorManager, ThreadsAskingAtOnceShareOneInstance) {
    constexpr int kThreads = 8;
    std::vector<Vant::MouseCursorManager*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&seen, i] { seen[i] = Vant::MouseCursorManager::GetInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (Vant::MouseCursorManager* manager : seen)
        EXPECT_EQ(manager, seen[0]);
    EXPECT_EQ(Vant::GetSingletonRegistry()->Get<Vant::MouseCursorManager>(), seen[0]) << "the factory's one";
}

} // namespace InputObjectsTest
