#include "engine/vant/app/framework/port/GuiPort.h"

#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/debug/DebugScreenText.h"

namespace Vant {

GuiPort::~GuiPort() = default;

UniquePtr<GuiRenderBuffersPort> GuiPort::CreateRenderBuffers(std::uint32_t, std::uint32_t) {
    return UniquePtr<GuiRenderBuffersPort>();
}

void GuiPort::ReleaseDebugScreenText() { DebugScreenText::GetInstance().Shutdown(); }

void GuiPort::InitLoaders(Vfs&) {}

UniquePtr<PopupManager> GuiPort::CreatePopupManager(RenderingState&, GuiSceneStateHost&) {
    return UniquePtr<PopupManager>();
}

void GuiPort::SetOverlayInputDevice(std::uint8_t) {}

void GuiPort::ApplyPendingUpdates() {}

bool GuiPort::GetDefinitionMaterials(UtfStringView, Vector<UtfString>&) { return false; }

} // namespace Vant
