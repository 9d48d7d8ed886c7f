#pragma once

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {

class AudioPort;
class CompositorPort;
class GuiPort;
class PhysicsPort;
class RenderBackendPort;
class RenderWindowPort;

// The services of later subsystems that the framework owns, each with a null implementation until
// its subsystem lands. An empty member keeps the framework's current one.
struct FrameworkPorts {
    FrameworkPorts();
    FrameworkPorts(FrameworkPorts&&) noexcept;
    FrameworkPorts& operator=(FrameworkPorts&&) noexcept;
    ~FrameworkPorts();

    // Every member filled with its null implementation.
    static FrameworkPorts MakeNull();

    UniquePtr<RenderBackendPort> renderBackend;
    UniquePtr<RenderWindowPort> renderWindow;
    UniquePtr<CompositorPort> compositor;
    UniquePtr<GuiPort> gui;
    UniquePtr<AudioPort> audio;
    UniquePtr<PhysicsPort> physics;
};

} // namespace Vant
