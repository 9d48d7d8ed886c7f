#include "engine/vant/graphics/compositor/RenderQueueVisitorTable.h"

#include <algorithm>

namespace Vant {

void RenderQueueVisitorTable::Add(std::uint32_t key, const RenderQueueVisitorRecord& visitor) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& entry, std::uint32_t k) { return entry.key < k; });
    if (it == m_entries.end() || it->key != key)
        it = m_entries.insert(it, Entry{key, {}});
    it->visitors.push_back(visitor);
}

const RenderQueueVisitorTable::Entry* RenderQueueVisitorTable::Find(std::uint32_t key) const {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                     [](const Entry& entry, std::uint32_t k) { return entry.key < k; });
    return it != m_entries.end() && it->key == key ? &*it : nullptr;
}

} // namespace Vant
