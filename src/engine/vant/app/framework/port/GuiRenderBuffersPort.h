#pragma once

#include "engine/vant/gui/GuiInterpolator.h"

namespace Vant {

// The GUI render buffers of the render thread, which the GUI interpolator fills; until GUI
// rendering lands they hold nothing.
class GuiRenderBuffersPort : public GuiFrameBuffers {
public:
    GuiRenderBuffersPort() = default;
    ~GuiRenderBuffersPort() override;

    // Logs how much of the buffers is used ("GUI renderables current/max: " and the lines after).
    virtual void LogUsage() const = 0;

    // The base keeps nothing.
    void Clear() override {}
    void LockBuffers() override {}
    void Prepare(GuiSceneState&, GuiSceneState&, float) override {}
    void UnlockBuffers() override {}
};

} // namespace Vant
