#include "engine/vant/debug/DebugRenderableInjector.h"

#include <utility>

#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {

DebugRenderableInjector* DebugRenderableInjector::GetInstance() {
    static DebugRenderableInjector* const instance = GetSingletonRegistry()->GetOrCreate<DebugRenderableInjector>();
    return instance;
}

void DebugRenderableInjector::AddBox(const Math::Vector3& position, const Math::Quaternion& orientation,
                                     const Math::Vector3& halfSize, const Color& fill, const Color& line,
                                     std::uint32_t callerKey) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_boxes.push_back(DebugBox{position, orientation, halfSize, fill, line, callerKey});
}

Vector<DebugBox> DebugRenderableInjector::TakeBoxes() {
    std::lock_guard<std::mutex> guard(m_mutex);
    Vector<DebugBox> taken;
    taken.swap(m_boxes);
    return taken;
}

} // namespace Vant
