#include "engine/vant/app/framework/BaseFrameworkState.h"

#include "engine/vant/app/framework/ControllerDeviceChangedEvent.h"
#include "engine/vant/app/framework/port/GraphicsScenePort.h"
#include "engine/vant/app/framework/port/GuiScenePort.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {

BaseFrameworkState::BaseFrameworkState() = default;

BaseFrameworkState::~BaseFrameworkState() {
    m_guiScene.reset();
    m_graphicsScene.reset();
}

void BaseFrameworkState::OnRenderingAccessAcquired() { Subscribe(&BaseFrameworkState::OnControllerDeviceChanged); }

void BaseFrameworkState::OnRenderingAccessReleased() {}

void BaseFrameworkState::OnControllerDeviceChanged(ControllerDeviceChangedEvent& event) {
    if (m_guiScene)
        m_guiScene->OnControllerDeviceChanged(event.m_deviceKind);
}

} // namespace Vant
