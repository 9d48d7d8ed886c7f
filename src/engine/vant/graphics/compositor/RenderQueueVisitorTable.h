#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

// A compositor visitor: three words, the second naming its render-scene pass.
struct RenderQueueVisitorRecord {
    std::uint64_t words[3] = {};
};

// The visitors registered per camera visitor key, sorted by key.
class RenderQueueVisitorTable {
public:
    struct Entry {
        std::uint32_t key = 0;
        Vector<RenderQueueVisitorRecord> visitors;
    };

    void Add(std::uint32_t key, const RenderQueueVisitorRecord& visitor);
    // Null for a key nobody registered.
    const Entry* Find(std::uint32_t key) const;

private:
    Vector<Entry> m_entries;
};

} // namespace Vant
