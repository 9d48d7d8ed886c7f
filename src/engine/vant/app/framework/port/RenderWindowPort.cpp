#include "engine/vant/app/framework/port/RenderWindowPort.h"

namespace Vant {

RenderWindowPort::~RenderWindowPort() = default;

// A window without a device has nothing to show and nothing to give back when it loses focus.
void RenderWindowPort::Present() {}

void RenderWindowPort::OnFocusGained() {}

void RenderWindowPort::OnFocusLost() {}

void RenderWindowPort::OnSuspend() {}

void RenderWindowPort::OnResume() {}

} // namespace Vant
