#pragma once

namespace Vant {

class BaseFrameworkState;
class RenderingState;

// The process-wide record of the rendering state and of the one application state whose frames
// it draws. Any thread; the owner changes by compare-and-swap only.
class RenderingAccess {
public:
    // The rendering state when nobody holds access or the caller already does (it then holds it);
    // null when there is no rendering state or another state holds access.
    static RenderingState* Acquire(BaseFrameworkState* state);
    // Gives access back; nothing happens when the caller does not hold it.
    static void Release(BaseFrameworkState* state);
    static BaseFrameworkState* GetOwner();
    static RenderingState* GetRenderingState();

    // The rendering state enters itself when it starts and leaves when it goes; leaving clears the
    // owner. A state that is not the registered one leaves nothing.
    static void Register(RenderingState* renderingState);
    static void Unregister(RenderingState* renderingState);
};

} // namespace Vant
