#pragma once

#include <cstdint>

namespace Vant {

// Told by a graphics scene, on the render thread, which two of its frame states it interpolates and
// when it has finished with them.
class GraphicsSceneListener {
public:
    GraphicsSceneListener() = default;
    GraphicsSceneListener(const GraphicsSceneListener&) = delete;
    GraphicsSceneListener& operator=(const GraphicsSceneListener&) = delete;
    virtual ~GraphicsSceneListener() = default;

    virtual void OnInterpolate(std::uint32_t previous, std::uint32_t current, float factor) = 0;
    virtual void OnInterpolated() = 0;
    virtual void OnBeforeConsume(std::uint32_t) {}
    virtual void OnAfterConsume(std::uint32_t) {}
};

} // namespace Vant
