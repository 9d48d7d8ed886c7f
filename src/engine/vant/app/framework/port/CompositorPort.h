#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class CompositorGraphPort;
class Vfs;

// The compositor side that the framework tears down, until the compositor lands.
class CompositorPort {
public:
    CompositorPort() = default;
    CompositorPort(const CompositorPort&) = delete;
    CompositorPort& operator=(const CompositorPort&) = delete;
    virtual ~CompositorPort();

    // Creates the process's compositor description database over the file system; it stays until
    // deleted. The base has none.
    virtual void CreateDescriptionDatabase(Vfs& vfs);
    // Deletes the process's compositor description database and clears its pointer.
    virtual void DeleteDescriptionDatabase() = 0;
    // Render thread: the graph of that compositor name for a render size; empty when the
    // descriptions cannot build it. The base knows no description.
    virtual SharedPtr<CompositorGraphPort> CreateGraph(UtfStringView name, std::uint32_t width, std::uint32_t height);
};

} // namespace Vant
