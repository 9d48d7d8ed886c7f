#pragma once

namespace Vant {

// The compositor side that the framework tears down, until the compositor lands.
class CompositorPort {
public:
    CompositorPort() = default;
    CompositorPort(const CompositorPort&) = delete;
    CompositorPort& operator=(const CompositorPort&) = delete;
    virtual ~CompositorPort();

    // Deletes the process's compositor description database and clears its pointer.
    virtual void DeleteDescriptionDatabase() = 0;
};

} // namespace Vant
