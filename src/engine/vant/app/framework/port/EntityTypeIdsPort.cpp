#include "engine/vant/app/framework/port/EntityTypeIdsPort.h"

namespace Vant {

EntityTypeIdsPort::~EntityTypeIdsPort() = default;

std::int32_t EntityTypeIdsPort::Register(UtfStringView name) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (UtfStringView(m_names[i]) == name)
            return static_cast<std::int32_t>(i);
    }
    if (m_names.size() >= kMaxTypes)
        return kNoId;
    m_names.emplace_back(name);
    return static_cast<std::int32_t>(m_names.size() - 1);
}

std::size_t EntityTypeIdsPort::GetCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_names.size();
}

EntityTypeIdsPort& EntityTypeIdsPort::GetProcess() {
    static EntityTypeIdsPort ids;
    return ids;
}

} // namespace Vant
