#pragma once

#include <cstddef>

namespace Vant {

// Serves from the primary allocator and sends what it refuses to the fallback. The primary's
// Free reports whether it held the block; blocks it does not hold go to the fallback.
template <class Primary, class Fallback> class FallbackAllocator {
public:
    FallbackAllocator() = default;
    template <class... PrimaryArgs> explicit FallbackAllocator(const PrimaryArgs&... args) : m_primary(args...) {}

    void* Allocate(std::size_t size) {
        if (void* block = m_primary.Allocate(size))
            return block;
        return m_fallback.Allocate(size);
    }

    void Free(void* pointer) {
        if (!m_primary.Free(pointer))
            m_fallback.Free(pointer);
    }

    Primary& GetPrimary() { return m_primary; }
    const Primary& GetPrimary() const { return m_primary; }

private:
    Primary m_primary;
    Fallback m_fallback;
};

} // namespace Vant
