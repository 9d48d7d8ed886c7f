#pragma once

#include "engine/vant/app/framework/port/GuiPort.h"

namespace Vant {

// No overlays, nothing to release.
class NullGuiPort final : public GuiPort {
public:
    UniquePtr<OverlayPort> CreateOverlay(const char* name) override;
    void ReleaseDebugScreenText() override;
    void ClearCachedItems() override;
    void RemoveLanguageCallback() override;
};

} // namespace Vant
