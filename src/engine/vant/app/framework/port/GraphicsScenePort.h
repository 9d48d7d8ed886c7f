#pragma once

#include <cstdint>

namespace Vant {

// A state's source of synchronised frames for the render thread, until the GUI rendering layer
// lands. Shared between the state that publishes frames and the render thread.
class GraphicsScenePort {
public:
    GraphicsScenePort() = default;
    GraphicsScenePort(const GraphicsScenePort&) = delete;
    GraphicsScenePort& operator=(const GraphicsScenePort&) = delete;
    virtual ~GraphicsScenePort();

    // False when stopped or when no frame is ready.
    virtual bool HasFrame() const = 0;
    // No more frames.
    virtual void Stop() = 0;
    // How far the displayed time trails the newest frame.
    virtual void SetInterpolationDelay(float seconds) = 0;
    // The GUI slot of the frame being built.
    virtual std::uint32_t GetGuiSlot() const = 0;
};

} // namespace Vant
