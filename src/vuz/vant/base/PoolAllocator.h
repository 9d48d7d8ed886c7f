#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace Vant {

// Fixed-size block pool over memory handed to Init. A free block's first word holds the address
// of the next free block (0 in the last one). The pool never checks that a block is its own: the
// allocator composing it does that by address range.
//
// Concurrent = 0: plain pool for one thread at a time.
// Concurrent = 1: lock-free pool; the head is one 64-bit word (low half: offset of the first free
// block from the base, 0xFFFFFFFF when empty; high half: a tag bumped by every take and give-back,
// so a swap cannot succeed on a head that was taken and given back in between).
// The backing allocator and the last two parameters name the composition the pool sits in; the
// pool itself only manages the memory it is given.
template <class BackingAllocator, int Concurrent, std::size_t Alignment = 0, std::size_t Reserved = 0>
class PoolAllocator;

template <class BackingAllocator, std::size_t Alignment, std::size_t Reserved>
class PoolAllocator<BackingAllocator, 0, Alignment, Reserved> {
public:
    static constexpr std::size_t kMinBlockSize = sizeof(void*);

    PoolAllocator() = default;
    PoolAllocator(const PoolAllocator&) = delete;
    PoolAllocator& operator=(const PoolAllocator&) = delete;
    PoolAllocator(PoolAllocator&& other) noexcept
        : m_head(other.m_head), m_base(other.m_base), m_freeCount(other.m_freeCount), m_blockCount(other.m_blockCount),
          m_blockSize(other.m_blockSize) {
        other.Clear();
    }

    void Init(void* memory, std::size_t blockSize, std::size_t blockCount) {
        m_blockSize = blockSize < kMinBlockSize ? kMinBlockSize : blockSize;
        m_blockCount = memory ? blockCount : 0;
        m_base = static_cast<char*>(memory);
        m_head = m_blockCount ? m_base : nullptr;
        m_freeCount = m_blockCount;
        for (std::size_t i = 0; i < m_blockCount; ++i) {
            char* block = m_base + i * m_blockSize;
            WriteNext(block, i + 1 < m_blockCount ? block + m_blockSize : nullptr);
        }
    }

    void* Allocate() {
        char* block = m_head;
        if (!block)
            return nullptr;
        m_head = ReadNext(block);
        --m_freeCount;
        return block;
    }

    void Free(void* block) {
        WriteNext(block, m_head);
        m_head = static_cast<char*>(block);
        ++m_freeCount;
    }

    void Clear() {
        m_head = nullptr;
        m_base = nullptr;
        m_freeCount = 0;
        m_blockCount = 0;
        m_blockSize = 0;
    }

    void* GetBase() const { return m_base; }
    std::size_t GetFreeCount() const { return m_freeCount; }
    std::size_t GetBlockCount() const { return m_blockCount; }
    std::size_t GetBlockSize() const { return m_blockSize; }

private:
    // Block sizes need not be multiples of a word, so the link is copied, not dereferenced.
    static char* ReadNext(const void* block) {
        char* next;
        std::memcpy(&next, block, sizeof(next));
        return next;
    }
    static void WriteNext(void* block, char* next) { std::memcpy(block, &next, sizeof(next)); }

    char* m_head = nullptr;
    char* m_base = nullptr;
    std::uint64_t m_freeCount = 0;
    std::uint64_t m_blockCount = 0;
    std::uint64_t m_blockSize = 0;
};

template <class BackingAllocator, std::size_t Alignment, std::size_t Reserved>
class PoolAllocator<BackingAllocator, 1, Alignment, Reserved> {
public:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    PoolAllocator() = default;
    PoolAllocator(const PoolAllocator&) = delete;
    PoolAllocator& operator=(const PoolAllocator&) = delete;

    // Not thread-safe: the pool is built before it is published. Block sizes are rounded up to
    // whole words (the link word is accessed atomically). Returns false, and leaves the pool
    // empty, when the blocks cannot all be addressed by a 32-bit offset.
    bool Init(void* memory, std::size_t blockSize, std::size_t blockCount) {
        blockSize = (blockSize + sizeof(std::uintptr_t) - 1) & ~(sizeof(std::uintptr_t) - 1);
        m_base = static_cast<char*>(memory);
        m_blockSize = blockSize;
        m_blockCount = 0;
        m_linked.store(0, std::memory_order_relaxed);
        m_freeCount.store(0, std::memory_order_relaxed);
        m_head.store(kEmpty, std::memory_order_relaxed);
        if (!memory || blockCount == 0)
            return blockCount == 0;
        if (blockCount > 0x7FFFFFFFu || (blockCount - 1) * blockSize >= kEmpty)
            return false;
        m_blockCount = blockCount;
        LinkUpTo(0);
        m_freeCount.store(static_cast<std::int32_t>(blockCount), std::memory_order_relaxed);
        m_head.store(0, std::memory_order_release);
        return true;
    }

    void* Allocate() {
        std::uint64_t head = m_head.load(std::memory_order_acquire);
        for (;;) {
            const std::uint32_t offset = static_cast<std::uint32_t>(head);
            if (offset == kEmpty)
                return nullptr;
            char* block = m_base + offset;
            // The free list of a new page is linked in address order a chunk at a time, as the
            // head reaches it, so that a page's memory is only touched as it is handed out.
            const std::size_t index = offset / m_blockSize;
            if (index >= m_linked.load(std::memory_order_acquire))
                LinkUpTo(index);
            // May read a block another thread has just taken and written into: the tag makes the
            // swap below fail in that case, and the memory stays mapped while the pool lives.
            const std::uintptr_t next = LinkOf(block).load(std::memory_order_relaxed);
            const std::uint32_t nextOffset =
                next ? static_cast<std::uint32_t>(next - reinterpret_cast<std::uintptr_t>(m_base)) : kEmpty;
            const std::uint64_t replacement = (((head >> 32) + 1) << 32) | nextOffset;
            if (m_head.compare_exchange_weak(head, replacement, std::memory_order_acq_rel, std::memory_order_acquire)) {
                m_freeCount.fetch_sub(1, std::memory_order_relaxed);
                return block;
            }
        }
    }

    void Free(void* block) {
        char* const bytes = static_cast<char*>(block);
        const std::uint64_t offset = static_cast<std::uint64_t>(bytes - m_base);
        std::uint64_t head = m_head.load(std::memory_order_relaxed);
        for (;;) {
            const std::uint32_t first = static_cast<std::uint32_t>(head);
            const std::uintptr_t next = first == kEmpty ? 0 : reinterpret_cast<std::uintptr_t>(m_base + first);
            LinkOf(bytes).store(next, std::memory_order_relaxed);
            const std::uint64_t replacement = (((head >> 32) + 1) << 32) | offset;
            if (m_head.compare_exchange_weak(head, replacement, std::memory_order_release, std::memory_order_relaxed))
                break;
        }
        m_freeCount.fetch_add(1, std::memory_order_relaxed);
    }

    bool Contains(const void* pointer) const {
        const char* p = static_cast<const char*>(pointer);
        return p >= m_base && p < m_base + m_blockSize * m_blockCount;
    }

    void* GetBase() const { return m_base; }
    std::size_t GetBlockCount() const { return m_blockCount; }
    std::size_t GetBlockSize() const { return m_blockSize; }
    std::int32_t GetFreeCount() const { return m_freeCount.load(std::memory_order_relaxed); }
    std::uint64_t GetHeadWord() const { return m_head.load(std::memory_order_relaxed); }

private:
    // Links every block below index + chunk to its successor. Blocks at or above the linked
    // count have never been handed out, so nothing else writes them meanwhile.
    void LinkUpTo(std::size_t index) {
        std::lock_guard<std::mutex> lock(m_linkMutex);
        const std::size_t from = m_linked.load(std::memory_order_relaxed);
        if (index < from)
            return;
        const std::size_t chunk = std::max<std::size_t>(64, 65536 / m_blockSize);
        const std::size_t to = std::min<std::size_t>(m_blockCount, index + chunk);
        for (std::size_t i = from; i < to; ++i) {
            char* block = m_base + i * m_blockSize;
            const std::uintptr_t next = i + 1 < m_blockCount ? reinterpret_cast<std::uintptr_t>(block + m_blockSize) : 0;
            LinkOf(block).store(next, std::memory_order_relaxed);
        }
        m_linked.store(to, std::memory_order_release);
    }

    static std::atomic_ref<std::uintptr_t> LinkOf(char* block) {
        return std::atomic_ref<std::uintptr_t>(*reinterpret_cast<std::uintptr_t*>(block));
    }

    // The swapped words sit on a line of their own; the fields every free reads sit on another.
    alignas(64) std::atomic<std::uint64_t> m_head{kEmpty};
    std::atomic<std::int32_t> m_freeCount{0};
    alignas(64) char* m_base = nullptr;
    std::uint64_t m_blockCount = 0;
    std::atomic<std::size_t> m_linked{0};
    std::mutex m_linkMutex;
    std::uint64_t m_blockSize = sizeof(std::uintptr_t);
};

} // namespace Vant
