#pragma once

#include <cstdint>
#include <mutex>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

class GraphicsSceneListener;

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
    // Render thread: locks the scene's frame lock into `frameLock`, which the caller keeps until it
    // is done with the frame; advances the display clock by `loopTime` microseconds and interpolates
    // the frame at the display time. False when there was no frame to show. The base never has one.
    virtual bool TakeFrame(std::int64_t loopTime, std::unique_lock<std::mutex>& frameLock);

    // Render thread: listeners hear which frames each taken frame interpolates, in the order they
    // were added; a listener is added once.
    void AddListener(GraphicsSceneListener* listener);
    void RemoveListener(GraphicsSceneListener* listener);
    const Vector<GraphicsSceneListener*>& GetListeners() const { return m_listeners; }

private:
    Vector<GraphicsSceneListener*> m_listeners;
};

} // namespace Vant
