#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/input/InputListener.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "marrowlance/app/GameplayGameServices.h"

namespace GameplayInputServicesTest {

TEST(GameplayInputServices, TheGameplayCursorIsCurrentFromItsShowUntilItsRelease) {
    Marrowlance::GameGameplayServices services(nullptr);
    Vant::MouseCursorManager& cursors = *Vant::MouseCursorManager::GetInstance();
    cursors.Update(0.0f);
    const Vant::UtfString before = cursors.m_currentName;

    const std::int32_t id = services.RegisterCursor("materials/scripts/pointer.cursor", 1.0f);
    ASSERT_GE(id, 0);
    services.SetCurrentCursor(id);
    cursors.Update(0.0f);
    EXPECT_EQ(cursors.m_currentName, "materials/scripts/pointer.cursor");
    services.ReleaseCursor(id);
    cursors.Update(0.0f);
    Vant::MouseCursorManager::CursorEntry entry;
    EXPECT_FALSE(cursors.FindEntry(id, entry));
    EXPECT_EQ(cursors.m_currentName, before);

    // No cursor: nothing is queued.
    services.SetCurrentCursor(-1);
    services.ReleaseCursor(-1);
    EXPECT_TRUE(cursors.m_commands.empty());
}

TEST(GameplayInputServices, DispatchingInputsHandsTheQueuedReleasesToTheKeyBindings) {
    Marrowlance::GameGameplayServices services(nullptr);
    Vant::Console& console = *Vant::Console::GetOrCreateInstance();
    Vant::InputContext input;
    console.Init(&input);
    input.SendKeyUp(Vant::ControllerId{Vant::ControllerType::KEYBOARD, 0}, 124);
    EXPECT_EQ(console.GetBinder().GetQueuedCount(), 1u);
    services.DispatchInputs();
    EXPECT_EQ(console.GetBinder().GetQueuedCount(), 0u);
    console.ReleaseInput(&input);
}

} // namespace GameplayInputServicesTest
