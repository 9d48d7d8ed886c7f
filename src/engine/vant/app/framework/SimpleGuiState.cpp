#include "engine/vant/app/framework/SimpleGuiState.h"

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/FrameworkGuiScene.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/framework/port/NullGraphicsScenePort.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"

namespace Vant {

SimpleGuiState::SimpleGuiState(UtfStringView guiDefinition) : m_guiDefinition(guiDefinition) {
    SetUpdateRate(kUpdateRate);
    if (m_guiDefinition.empty())
        return;
    m_guiScene = MakeShared<FrameworkGuiScene>(GetAllocatorCore(), true);
    // No frames until the graphics scene lands: the GUI is published into slot 0.
    m_graphicsScene = MakeShared<NullGraphicsScenePort>(GetAllocatorCore());
}

SimpleGuiState::~SimpleGuiState() = default;

GuiScene* SimpleGuiState::GetGuiScene() const {
    auto* scene = dynamic_cast<FrameworkGuiScene*>(m_guiScene.get());
    return scene ? &scene->GetScene() : nullptr;
}

std::int32_t SimpleGuiState::OnEnter() {
    GuiScene* scene = GetGuiScene();
    // Entered again, the state keeps the screen it built.
    if (!scene || scene->HasRootInstance(m_guiDefinition))
        return 0;
    // A definition the game does not ship ends the process there, with its name.
    scene->CreateRootGroup(*GuiDatabase::GetInstance().GetDefinition(m_guiDefinition), m_guiDefinition);
    return 0;
}

void SimpleGuiState::OnUpdate(float dt) {
    // Without a GUI scene there is nothing to draw, so rendering access is not taken from others.
    if (!m_guiScene)
        return;
    // Asked once per update until granted; once held, the access hook is not run again.
    if (!m_renderingState && !AcquireRenderingAccess())
        return;
    ProfilerThreadScope frame("SimpleGuiState");
    ProfilerScope scope("SimpleGui");
    if (!m_renderingState->IsInitialized())
        return;
    if (Console* console = Console::GetInstance())
        console->ProcessBindings();
    SyncGui(dt, m_guiScene.get(), m_graphicsScene.get());
}

std::int32_t SimpleGuiState::OnLeave() {
    ReleaseRenderingAccess();
    return 0;
}

void SimpleGuiState::OnRenderingAccessAcquired() {
    // Replaces the base's hook: a simple GUI state does not follow device changes.
    m_renderingState->PostInitRenderingState("gui", m_graphicsScene, false);
}

} // namespace Vant
