#include "engine/vant/app/framework/port/NullGuiPort.h"

#include "engine/vant/app/framework/port/OverlayPort.h"

namespace Vant {

UniquePtr<OverlayPort> NullGuiPort::CreateOverlay(const char*) { return UniquePtr<OverlayPort>(); }

void NullGuiPort::ReleaseDebugScreenText() {}

void NullGuiPort::ClearCachedItems() {}

void NullGuiPort::RemoveLanguageCallback() {}

} // namespace Vant
