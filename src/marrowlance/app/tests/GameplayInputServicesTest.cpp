#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/input/InputListener.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "marrowlance/app/GameplayGameServices.h"
#include "vuz/vant/vfs/Vfs.h"

namespace GameplayInputServicesTest {

TEST(GameplayInputServices, TheGameplayCursorIsCurrentFromItsShowUntilItsRelease) {
    Vant::Vfs vfs;
    Marrowlance::GameGameplayServices services(vfs);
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

TEST(GameplayInputServices, DispatchingInputsRunsTheReleasedKeysBindings) {
    Vant::Vfs vfs;
    Marrowlance::GameGameplayServices services(vfs);
    Vant::Console& console = *Vant::Console::GetOrCreateInstance();
    Vant::InputContext input;
    console.Init(&input);
    int fired = 0;
    const std::uint64_t handler = console.AddHandler(
        "gameplay_input_probe", [&fired](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>&) { ++fired; });
    console.Bind("f9", "gameplay_input_probe");
    input.SendKeyUp(Vant::ControllerId{Vant::ControllerType::KEYBOARD, 0}, 120);
    EXPECT_EQ(fired, 0);
    services.DispatchInputs();
    EXPECT_EQ(fired, 1);
    console.Bind("f9", "");
    console.RemoveHandler("gameplay_input_probe", handler);
    console.ReleaseInput(&input);
}

} // namespace GameplayInputServicesTest
