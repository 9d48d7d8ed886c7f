#include "engine/vant/app/framework/BaseFrameworkState.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/RenderingAccess.h"
#include "engine/vant/app/framework/RenderingState.h"
#include "engine/vant/app/framework/RenderingStateCmd.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiPort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "engine/vant/app/framework/port/RenderWindowPort.h"
#include "engine/vant/gui/GuiSceneStateHost.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {

namespace {

constexpr const char* kBaseFrameworkStateLocation = "engine/vant/app/framework/BaseFrameworkState";

} // namespace

BaseFrameworkState::BaseFrameworkState() = default;

BaseFrameworkState::~BaseFrameworkState() {
    m_guiScene.reset();
    m_graphicsScene.reset();
}

bool BaseFrameworkState::AcquireRenderingAccess() {
    RenderingState* renderingState = RenderingAccess::Acquire(this);
    if (!renderingState)
        return false;
    m_renderingState = renderingState;
    OnRenderingAccessAcquired();
    return true;
}

void BaseFrameworkState::ReleaseRenderingAccess() {
    RenderingState* renderingState = m_renderingState;
    if (!renderingState)
        return;
    std::atomic<bool> done{false};
    renderingState->PostCommand(
        MakeUnique<RenderingStateGenericCmd>(GetAllocatorCore(), renderingState, [&done, this](RenderingState& target) {
            target.ReleaseRenderingAccess(&done, this);
        }));
    while (!done.load()) {
        // A render thread that has ended runs no more commands: the access is given back here.
        if (!renderingState->IsRenderThreadRunning()) {
            RenderingAccess::Release(this);
            break;
        }
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
    }
    m_renderingState = nullptr;
    OnRenderingAccessReleased();
}

GuiSceneState* BaseFrameworkState::SyncGui(float dt, GuiScenePort* guiScene, GraphicsScenePort* graphicsScene) {
    if (!guiScene)
        return nullptr;
    ProfilerScope scope("SyncGui");
    if (!m_renderingState || !m_renderingState->IsInitialized())
        Abort("m_renderingState->IsInitialized()", kBaseFrameworkStateLocation);
    Framework* framework = m_renderingState->GetFramework();
    if (framework) {
        ProfilerScope overlays("GuiOverlays");
        framework->UpdateOverlays(dt, *guiScene);
    }
    if (framework)
        framework->GetGui().ApplyPendingUpdates();
    GuiStateHostMultithreaded* host = m_renderingState->GetGuiStateHost();
    if (!host || !graphicsScene)
        return nullptr;
    GuiSceneState* state = host->LockForWrite(graphicsScene->GetGuiSlot());
    if (!state)
        return nullptr;
    if (framework) {
        const RenderWindowPort& window = framework->GetRenderWindow();
        guiScene->SetViewport(window.GetWidth(), window.GetHeight());
    }
    guiScene->Update(dt, *state);
    host->UnlockWrite(state);
    return state;
}

void BaseFrameworkState::OnRenderingAccessAcquired() { Subscribe(&BaseFrameworkState::OnControllerDeviceChanged); }

void BaseFrameworkState::OnRenderingAccessReleased() {}

void BaseFrameworkState::OnControllerDeviceChanged(ControllerDeviceChangedEvent& event) {
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(event.m_deviceKind);
}

} // namespace Vant
