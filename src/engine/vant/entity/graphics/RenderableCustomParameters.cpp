#include "engine/vant/entity/graphics/RenderableCustomParameters.h"

#include <algorithm>
#include <cstring>

namespace Vant {

RenderableCustomParameters::RenderableCustomParameters() = default;
RenderableCustomParameters::RenderableCustomParameters(const RenderableCustomParameters& other) = default;
RenderableCustomParameters::RenderableCustomParameters(RenderableCustomParameters&& other) noexcept = default;
RenderableCustomParameters& RenderableCustomParameters::operator=(const RenderableCustomParameters& other) = default;
RenderableCustomParameters&
RenderableCustomParameters::operator=(RenderableCustomParameters&& other) noexcept = default;
RenderableCustomParameters::~RenderableCustomParameters() = default;

std::size_t RenderableCustomParameters::LowerBound(std::uint64_t key) const {
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                        [](const Entry& entry, std::uint64_t k) { return entry.key < k; });
    return static_cast<std::size_t>(found - m_entries.begin());
}

void RenderableCustomParameters::Set(std::uint64_t key, const void* words, std::uint64_t count) {
    const std::size_t at = LowerBound(key);
    if (at < m_entries.size() && m_entries[at].key == key) {
        const Entry& entry = m_entries[at];
        const std::uint64_t kept = std::min(count, entry.count);
        if (kept > 0)
            std::memcpy(m_values.data() + entry.first, words, kept * sizeof(std::uint32_t));
        return;
    }
    Entry entry;
    entry.key = key;
    entry.first = static_cast<std::int32_t>(m_values.size());
    entry.count = count;
    m_values.resize(m_values.size() + count);
    if (count > 0)
        std::memcpy(m_values.data() + entry.first, words, count * sizeof(std::uint32_t));
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

bool RenderableCustomParameters::Remove(std::uint64_t key) {
    const std::size_t at = LowerBound(key);
    if (at >= m_entries.size() || m_entries[at].key != key)
        return false;
    const Entry removed = m_entries[at];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    const auto begin = m_values.begin() + removed.first;
    m_values.erase(begin, begin + static_cast<std::ptrdiff_t>(removed.count));
    for (Entry& entry : m_entries)
        if (entry.first > removed.first)
            entry.first -= static_cast<std::int32_t>(removed.count);
    return true;
}

const std::uint32_t* RenderableCustomParameters::Find(std::uint64_t key, std::uint64_t* count) const {
    const std::size_t at = LowerBound(key);
    if (at >= m_entries.size() || m_entries[at].key != key)
        return nullptr;
    if (count)
        *count = m_entries[at].count;
    return m_values.data() + m_entries[at].first;
}

} // namespace Vant
