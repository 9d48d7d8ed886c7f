#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The pending events of a queue: indexed like a vector, but stored in fixed-size chunks so that an
// append never moves the events already stored. Handlers read events in place and may post events
// of the same type while they do; their references stay valid until the bus removes the events.
// Chunks emptied at the front are kept and reused at the back, so a steady flow of events does not
// allocate once the list has grown.
template <class T> class ChunkedEventList {
    static_assert(alignof(T) <= 16, "engine allocators align to 16 bytes");

public:
    static constexpr std::size_t kChunkLength = std::bit_floor(std::max<std::size_t>(1, 2048 / sizeof(T)));

    ChunkedEventList() = default;
    ChunkedEventList(const ChunkedEventList&) = delete;
    ChunkedEventList& operator=(const ChunkedEventList&) = delete;
    ~ChunkedEventList() {
        Clear();
        for (T* chunk : m_chunks)
            GetAllocatorCore()->Free(chunk);
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Number of chunks held, used or not.
    std::size_t GetChunkCount() const { return m_chunks.size(); }

    T& operator[](std::size_t index) {
        const std::size_t slot = m_head + index;
        return m_chunks[slot / kChunkLength][slot % kChunkLength];
    }
    const T& operator[](std::size_t index) const { return const_cast<ChunkedEventList&>(*this)[index]; }

    // Appends copies of count values; the chunks needed are made before anything is copied.
    void Append(const T* values, std::size_t count) {
        Reserve(m_size + count);
        for (std::size_t i = 0; i < count; ++i) {
            new (&SlotAt(m_size)) T(values[i]);
            ++m_size;
        }
    }

    // Destroys the first n values; the others keep their places in memory.
    void PopFront(std::size_t n) {
        n = std::min(n, m_size);
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (std::size_t i = 0; i < n; ++i)
                (*this)[i].~T();
        m_size -= n;
        m_head = m_size == 0 ? 0 : m_head + n;
        const std::size_t emptied = m_head / kChunkLength;
        if (emptied != 0) {
            std::rotate(m_chunks.begin(), m_chunks.begin() + static_cast<std::ptrdiff_t>(emptied), m_chunks.end());
            m_head %= kChunkLength;
        }
    }

    void Clear() { PopFront(m_size); }

private:
    T& SlotAt(std::size_t index) {
        const std::size_t slot = m_head + index;
        return m_chunks[slot / kChunkLength][slot % kChunkLength];
    }

    void Reserve(std::size_t count) {
        while (m_chunks.size() * kChunkLength < m_head + count) {
            void* chunk = GetAllocatorCore()->Allocate(kChunkLength * sizeof(T));
            if (!chunk)
                throw std::bad_alloc();
            try {
                m_chunks.push_back(static_cast<T*>(chunk));
            } catch (...) {
                GetAllocatorCore()->Free(chunk);
                throw;
            }
        }
    }

    Vector<T*> m_chunks;
    std::size_t m_head = 0; // slot of the first value in the first chunk
    std::size_t m_size = 0;
};

} // namespace Vant
