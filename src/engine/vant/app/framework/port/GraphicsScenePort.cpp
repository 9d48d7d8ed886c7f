#include "engine/vant/app/framework/port/GraphicsScenePort.h"

#include <algorithm>

namespace Vant {

GraphicsScenePort::~GraphicsScenePort() = default;

bool GraphicsScenePort::TakeFrame(std::int64_t, std::unique_lock<std::mutex>&) { return false; }

void GraphicsScenePort::AddListener(GraphicsSceneListener* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void GraphicsScenePort::RemoveListener(GraphicsSceneListener* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

} // namespace Vant
