#pragma once

#include "engine/vant/app/framework/BaseFrameworkState.h"

namespace Vant {

class Framework;

// The framework's object of the render thread, also an application state (without GUI of its
// own) whose state thread idles: the render thread runs its queued calls. This holds what the
// framework itself drives; the render thread and its commands build on it.
class RenderingState : public BaseFrameworkState {
public:
    explicit RenderingState(Framework* framework);
    ~RenderingState() override;

    VANT_SELF_AWARE_TYPE(RenderingState)

    // The queued calls are the render thread's to run, not the state thread's.
    void Step(float dt) override;

    // Window focus, suspend and resume, as the framework passes them on.
    void OnFocusGain();
    void OnFocusLost();
    void OnSuspendEvent();
    void OnResumeEvent();

    Framework* GetFramework() const { return m_framework; }

private:
    Framework* m_framework;
};

} // namespace Vant
