#include "engine/vant/app/framework/port/GuiPort.h"

#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/debug/DebugScreenText.h"

namespace Vant {

GuiPort::~GuiPort() = default;

UniquePtr<GuiRenderBuffersPort> GuiPort::CreateRenderBuffers(std::uint32_t, std::uint32_t) {
    return UniquePtr<GuiRenderBuffersPort>();
}

void GuiPort::ReleaseDebugScreenText() { DebugScreenText::GetInstance().Shutdown(); }

void GuiPort::InitLoaders(Vfs&) {}

bool GuiPort::GetDefinitionMaterials(UtfStringView, Vector<UtfString>&) { return false; }

} // namespace Vant
