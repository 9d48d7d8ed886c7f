#include "engine/vant/app/framework/SimpleGuiState.h"

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"

namespace Vant {

SimpleGuiState::SimpleGuiState(UtfStringView guiDefinition) : m_guiDefinition(guiDefinition) {
    SetUpdateRate(kUpdateRate);
}

SimpleGuiState::~SimpleGuiState() = default;

std::int32_t SimpleGuiState::OnEnter() { return 0; }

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
