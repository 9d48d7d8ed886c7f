#pragma once

#include <cstdint>
#include <mutex>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/math/Quaternion.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// A box queued for one frame of debug drawing.
struct DebugBox {
    Math::Vector3 position;
    Math::Quaternion orientation;
    Math::Vector3 halfSize;
    Color fill;
    Color line;
    std::uint32_t callerKey = 0;
};

// Process-wide collector of debug primitives: any thread queues them; the renderer takes the
// frame's queue once per frame.
class DebugRenderableInjector {
public:
    static DebugRenderableInjector* GetInstance();

    void AddBox(const Math::Vector3& position, const Math::Quaternion& orientation, const Math::Vector3& halfSize,
                const Color& fill, const Color& line, std::uint32_t callerKey);

    // Hands over everything queued so far and starts an empty queue.
    Vector<DebugBox> TakeBoxes();

private:
    std::mutex m_mutex;
    Vector<DebugBox> m_boxes;
};

} // namespace Vant
