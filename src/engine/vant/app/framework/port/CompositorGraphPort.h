#pragma once

namespace Vant {

// A compositor graph built for one compositor name, until the compositor lands. Render thread only.
class CompositorGraphPort {
public:
    CompositorGraphPort() = default;
    CompositorGraphPort(const CompositorGraphPort&) = delete;
    CompositorGraphPort& operator=(const CompositorGraphPort&) = delete;
    virtual ~CompositorGraphPort();

    // Runs the graph for one frame, presenting the window at the end.
    virtual void Update(float dt) = 0;
};

} // namespace Vant
