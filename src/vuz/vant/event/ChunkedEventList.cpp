#include "vuz/vant/event/ChunkedEventList.h"

#include <algorithm>
#include <bit>
#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

EventSlotChunks::EventSlotChunks(std::size_t slotSize) : m_slotSize(slotSize) {
    const std::size_t perChunk = std::bit_floor(std::max<std::size_t>(1, 2048 / slotSize));
    m_shift = static_cast<unsigned>(std::countr_zero(perChunk));
    m_mask = perChunk - 1;
}

EventSlotChunks::~EventSlotChunks() {
    for (unsigned char* chunk : m_chunks)
        GetAllocatorCore()->Free(chunk);
}

void EventSlotChunks::AddChunk() {
    void* chunk = GetAllocatorCore()->Allocate((m_mask + 1) * m_slotSize);
    if (!chunk)
        throw std::bad_alloc();
    try {
        m_chunks.push_back(static_cast<unsigned char*>(chunk));
    } catch (...) {
        GetAllocatorCore()->Free(chunk);
        throw;
    }
}

void EventSlotChunks::RotateFront(std::size_t n) {
    std::rotate(m_chunks.begin(), m_chunks.begin() + static_cast<std::ptrdiff_t>(n), m_chunks.end());
}

void ChunkedEventList::AddChunksFor(std::size_t count) {
    while (m_slots.GetCapacity() < m_head + m_size + count)
        m_slots.AddChunk();
}

void ChunkedEventList::PopFront(std::size_t n) {
    n = std::min(n, m_size);
    m_size -= n;
    m_head = m_size == 0 ? 0 : m_head + n;
    const std::size_t emptied = m_slots.ChunkOf(m_head);
    if (emptied != 0) {
        m_slots.RotateFront(emptied);
        m_head = m_slots.SlotInChunk(m_head);
    }
}

std::uint32_t EventSlotPool::Take() {
    if (!m_free.empty()) {
        const std::uint32_t slot = m_free.back();
        m_free.pop_back();
        return slot;
    }
    if (m_used == m_slots.GetCapacity()) {
        // Room for every slot to come back first, so that giving one back never allocates. The
        // list is empty here: nothing is copied.
        m_free.reserve(m_slots.GetCapacity() + m_slots.GetSlotsPerChunk());
        m_slots.AddChunk();
    }
    return m_used++;
}

void EventSlotPool::GiveBack(std::uint32_t slot) noexcept { m_free.push_back(slot); }

} // namespace Vant
