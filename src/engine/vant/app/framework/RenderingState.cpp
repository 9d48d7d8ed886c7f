#include "engine/vant/app/framework/RenderingState.h"

namespace Vant {

RenderingState::RenderingState(Framework* framework) : m_framework(framework) {}

RenderingState::~RenderingState() = default;

void RenderingState::Step(float) {}

// The render thread's side of these comes with the render thread.
void RenderingState::OnFocusGain() {}

void RenderingState::OnFocusLost() {}

void RenderingState::OnSuspendEvent() {}

void RenderingState::OnResumeEvent() {}

} // namespace Vant
