#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Slots of one size, for events of one type, in chunks of about 2 KB: a slot keeps its place in
// memory for as long as the chunks live. Holds raw memory only; the owner constructs and destroys
// what it puts in the slots.
class EventSlotChunks {
public:
    // The slot size is a multiple of the slots' alignment, which is at most 16.
    explicit EventSlotChunks(std::size_t slotSize);
    EventSlotChunks(const EventSlotChunks&) = delete;
    EventSlotChunks& operator=(const EventSlotChunks&) = delete;
    ~EventSlotChunks();

    std::size_t GetSlotSize() const { return m_slotSize; }
    std::size_t GetChunkCount() const { return m_chunks.size(); }
    std::size_t GetCapacity() const { return m_chunks.size() << m_shift; }
    std::size_t GetSlotsPerChunk() const { return m_mask + 1; }

    void* At(std::size_t slot) const { return m_chunks[slot >> m_shift] + (slot & m_mask) * m_slotSize; }

    // Appends one chunk; bad_alloc when there is no memory, the chunks held being kept.
    void AddChunk();
    // Moves the first n chunks behind the others.
    void RotateFront(std::size_t n);
    // Number of whole chunks before the slot.
    std::size_t ChunkOf(std::size_t slot) const { return slot >> m_shift; }
    std::size_t SlotInChunk(std::size_t slot) const { return slot & m_mask; }

private:
    Vector<unsigned char*> m_chunks;
    std::size_t m_slotSize;
    unsigned m_shift;   // log2 of the slots per chunk
    std::size_t m_mask; // slots per chunk - 1
};

// The pending events of a queue: indexed like a vector, but an append never moves the events
// already stored. Handlers read events in place and may post events of the same type while they
// do; their references stay valid until the bus removes the events. Chunks emptied at the front
// are kept and reused at the back, so a steady flow of events does not allocate once the list has
// grown.
class ChunkedEventList {
public:
    explicit ChunkedEventList(std::size_t slotSize) : m_slots(slotSize) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t GetChunkCount() const { return m_slots.GetChunkCount(); }

    void* operator[](std::size_t index) const { return m_slots.At(m_head + index); }

    // Makes sure `count` slots after the last value exist, so that appending them cannot fail for
    // want of memory.
    void ReserveBack(std::size_t count) {
        if (m_slots.GetCapacity() < m_head + m_size + count)
            AddChunksFor(count);
    }
    // The free slot after the last value; it must have been reserved. PushBack then counts it in,
    // once the owner has constructed its value.
    void* BackSlot() const { return m_slots.At(m_head + m_size); }
    void PushBack() { ++m_size; }

    // Forgets the first n values, which the owner has destroyed; the others keep their places.
    void PopFront(std::size_t n);

private:
    void AddChunksFor(std::size_t count);

    EventSlotChunks m_slots;
    std::size_t m_head = 0; // slot of the first value in the first chunk
    std::size_t m_size = 0;
};

// Slots for the delayed events of a queue, taken and given back in any order. A slot keeps its
// place while taken; given-back slots are reused first.
class EventSlotPool {
public:
    explicit EventSlotPool(std::size_t slotSize) : m_slots(slotSize) {}

    void* At(std::uint32_t slot) const { return m_slots.At(slot); }
    // A free slot; bad_alloc when a chunk is needed and there is no memory.
    std::uint32_t Take();
    void GiveBack(std::uint32_t slot) noexcept;

private:
    EventSlotChunks m_slots;
    Vector<std::uint32_t> m_free;
    std::uint32_t m_used = 0; // slots ever handed out: those below are taken or in m_free
};

} // namespace Vant
