#include "engine/vant/app/framework/port/GuiPort.h"

#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/port/GuiRenderBuffersPort.h"
#include "engine/vant/debug/DebugScreenText.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "engine/vant/gui/definition/GuiDef.h"

namespace Vant {

GuiPort::~GuiPort() {
    // The file system goes with the framework that owns this port.
    if (m_loadersInitialized)
        GuiDatabase::GetInstance().Init(nullptr);
}

UniquePtr<GuiRenderBuffersPort> GuiPort::CreateRenderBuffers(std::uint32_t, std::uint32_t) {
    return UniquePtr<GuiRenderBuffersPort>();
}

void GuiPort::ReleaseDebugScreenText() { DebugScreenText::GetInstance().Shutdown(); }

void GuiPort::InitLoaders(Vfs& vfs) {
    GuiDatabase::GetInstance().Init(&vfs);
    m_loadersInitialized = true;
}

UniquePtr<PopupManager> GuiPort::CreatePopupManager(RenderingState&, GuiSceneStateHost&) {
    return UniquePtr<PopupManager>();
}

void GuiPort::SetOverlayInputDevice(std::uint8_t) {}

void GuiPort::ApplyPendingUpdates() {}

bool GuiPort::GetDefinitionMaterials(UtfStringView definition, Vector<UtfString>& materials) {
    const GuiRootGroupDef* found = GuiDatabase::GetInstance().FindDefinition(definition);
    if (!found)
        return false;
    found->CollectMaterials(materials);
    return true;
}

} // namespace Vant
