#include <gtest/gtest.h>

#include <string>

#include "engine/vant/app/framework/SimpleGuiState.h"
#include "engine/vant/gui/GuiItem.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Allocator.h"

namespace SimpleGuiStateTest {

// A screen definition filed in the process's database, as the game's files are once read.
void RegisterScreen(const char* name) {
    auto definition = Vant::MakeShared<Vant::GuiRootGroupDef>(Vant::GetAllocatorCore(), name);
    definition->m_size = Vant::Math::Vector2(1920.0f, 1080.0f);
    auto* title = static_cast<Vant::GuiTextLineDef*>(definition->CreateDefinition("title", "text_line"));
    title->m_content = "sign_in";
    Vant::GuiDatabase::GetInstance().RegisterDefinition(definition, true);
}

TEST(SimpleGuiState, EnteringBuildsTheScreenOfItsDefinitionOnce) {
    RegisterScreen("gui/simple_state_screen");
    Vant::SimpleGuiState state("gui/simple_state_screen");
    Vant::GuiScene* scene = state.GetGuiScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->HasRootInstance("gui/simple_state_screen")) << "nothing is built before entry";

    EXPECT_EQ(state.OnEnter(), 0);
    Vant::GuiRootGroup* screen = scene->FindRootGroup("gui/simple_state_screen");
    ASSERT_NE(screen, nullptr);
    auto* title = dynamic_cast<Vant::GuiTextLine*>(screen->FindItemByPath("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "sign_in");

    // Leaving and entering again keeps the screen rather than building a second of the name.
    EXPECT_EQ(state.OnLeave(), 0);
    EXPECT_EQ(state.OnEnter(), 0);
    EXPECT_EQ(scene->FindRootGroup("gui/simple_state_screen"), screen);
    EXPECT_EQ(scene->GetRoots().size(), 1u);
}

TEST(SimpleGuiState, WithoutADefinitionNameThereIsNoSceneAndNothingToBuild) {
    Vant::SimpleGuiState state("");
    EXPECT_EQ(state.GetGuiScene(), nullptr);
    EXPECT_EQ(state.OnEnter(), 0);
    state.OnUpdate(1.0f / 120.0f);
    EXPECT_EQ(state.GetRenderingState(), nullptr) << "no scene: rendering access is not taken";
}

void EnterWithAMissingDefinition() {
    Vant::SimpleGuiState state("gui/not_shipped");
    state.OnEnter();
}

TEST(SimpleGuiStateDeathTest, ADefinitionTheGameDoesNotShipEndsTheProcessWithItsName) {
    EXPECT_DEATH(EnterWithAMissingDefinition(), "Unable to find GUI resource: gui/not_shipped");
}

} // namespace SimpleGuiStateTest
