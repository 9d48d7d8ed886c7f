#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
        m_end = 0;
        m_untouched.store(0, std::memory_order_relaxed);
        m_freeCount.store(0, std::memory_order_relaxed);
        m_head.store(kEmpty, std::memory_order_relaxed);
        if (!memory || blockCount == 0)
            return blockCount == 0;
        if (blockCount > 0x7FFFFFFFu || (blockCount - 1) * blockSize >= kEmpty)
            return false;
        m_blockCount = blockCount;
        m_end = blockCount * blockSize;
        m_freeCount.store(static_cast<std::int32_t>(blockCount), std::memory_order_relaxed);
        m_head.store(0, std::memory_order_release);
        return true;
    }

    void* Allocate() {
        void* block = nullptr;
        return AllocateChain(&block, 1) ? block : nullptr;
    }

    // Takes up to `max` blocks (at least one when the pool is not empty) with one swap of the
    // head, in free-list order: a fresh page gives them in address order. Returns how many.
    std::size_t AllocateChain(void** out, std::size_t max) {
        if (max == 0)
            return 0;
        std::uint64_t head = m_head.load(std::memory_order_acquire);
        for (;;) {
            const std::uint32_t first = static_cast<std::uint32_t>(head);
            if (first == kEmpty)
                return 0;
            // Read after the head: a block handed out before the head was published has its
            // offset below this bound.
            const std::uint64_t untouched = m_untouched.load(std::memory_order_acquire);
            std::uint64_t offset = first;
            std::uint64_t next = 0;
            std::size_t count = 0;
            bool torn = false;
            for (;;) {
                out[count++] = m_base + offset;
                next = NextOffset(offset, untouched);
                if (next == kTorn) {
                    torn = true;
                    break;
                }
                if (next == kEmpty || count == max)
                    break;
                offset = next;
            }
            // A torn link means another thread took blocks of the chain meanwhile; the swap below
            // would fail on the changed tag, so read the head again.
            if (torn) {
                head = m_head.load(std::memory_order_acquire);
                continue;
            }
            const std::uint64_t replacement = (((head >> 32) + 1) << 32) | next;
            if (m_head.compare_exchange_weak(head, replacement, std::memory_order_acq_rel, std::memory_order_acquire)) {
                m_freeCount.fetch_sub(static_cast<std::int32_t>(count), std::memory_order_relaxed);
                // Blocks past the untouched bound sit in address order at the end of the list:
                // the last one taken moves the bound.
                if (offset >= untouched)
                    RaiseUntouched(offset + m_blockSize);
                return count;
            }
        }
    }

    void Free(void* block) { FreeChain(&block, 1); }

    // Gives back `count` blocks of this pool with one swap of the head; blocks[0] becomes the
    // first free block, the others follow in order.
    void FreeChain(void* const* blocks, std::size_t count) {
        if (count == 0)
            return;
        for (std::size_t i = 0; i + 1 < count; ++i)
            LinkOf(static_cast<char*>(blocks[i]))
                .store(reinterpret_cast<std::uintptr_t>(blocks[i + 1]), std::memory_order_relaxed);
        char* const first = static_cast<char*>(blocks[0]);
        char* const last = static_cast<char*>(blocks[count - 1]);
        const std::uint64_t offset = static_cast<std::uint64_t>(first - m_base);
        std::uint64_t head = m_head.load(std::memory_order_relaxed);
        for (;;) {
            const std::uint32_t current = static_cast<std::uint32_t>(head);
            const std::uintptr_t next = current == kEmpty ? 0 : reinterpret_cast<std::uintptr_t>(m_base + current);
            LinkOf(last).store(next, std::memory_order_relaxed);
            const std::uint64_t replacement = (((head >> 32) + 1) << 32) | offset;
            if (m_head.compare_exchange_weak(head, replacement, std::memory_order_release, std::memory_order_relaxed))
                break;
        }
        m_freeCount.fetch_add(static_cast<std::int32_t>(count), std::memory_order_relaxed);
    }

    bool Contains(const void* pointer) const {
        const char* p = static_cast<const char*>(pointer);
        return p >= m_base && p < m_base + m_end;
    }

    void* GetBase() const { return m_base; }
    std::size_t GetBlockCount() const { return m_blockCount; }
    std::size_t GetBlockSize() const { return m_blockSize; }
    std::int32_t GetFreeCount() const { return m_freeCount.load(std::memory_order_relaxed); }
    std::uint64_t GetHeadWord() const { return m_head.load(std::memory_order_relaxed); }

private:
    static constexpr std::uint64_t kTorn = ~std::uint64_t(0);

    // Offset of the free block after the one at `offset`. Blocks at or past `untouched` have
    // never been handed out: their successor is the next block in memory, so a new page is
    // linked without writing it. Other blocks hold the address of their successor; a link that
    // does not name a block of this pool was written by a thread that took the block meanwhile.
    std::uint64_t NextOffset(std::uint64_t offset, std::uint64_t untouched) const {
        if (offset >= untouched)
            return offset + m_blockSize < m_end ? offset + m_blockSize : kEmpty;
        const std::uintptr_t link = ReadFreeLink(m_base + offset);
        if (link == 0)
            return kEmpty;
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_base);
        if (link < base || link - base >= m_end || (link - base) % sizeof(std::uintptr_t) != 0)
            return kTorn;
        return link - base;
    }

    void RaiseUntouched(std::uint64_t bound) {
        std::uint64_t current = m_untouched.load(std::memory_order_relaxed);
        while (current < bound &&
               !m_untouched.compare_exchange_weak(current, bound, std::memory_order_release, std::memory_order_relaxed))
            ;
    }

    // The link of a block that was free when the head was read. Another thread may have taken the
    // block since and its user be writing into it: then the swap that follows fails on the
    // changed tag and the value read is dropped. The read is atomic; ThreadSanitizer is not shown
    // it, since it would report the user's write as racing with a read whose result is never used.
#if defined(__SANITIZE_THREAD__)
    __attribute__((no_sanitize("thread")))
#endif
    static std::uintptr_t
    ReadFreeLink(const char* block) {
        return __atomic_load_n(reinterpret_cast<const std::uintptr_t*>(block), __ATOMIC_RELAXED);
    }

    static std::atomic_ref<std::uintptr_t> LinkOf(char* block) {
        return std::atomic_ref<std::uintptr_t>(*reinterpret_cast<std::uintptr_t*>(block));
    }

    // The swapped words sit on a line of their own; the fields every free reads sit on another.
    alignas(64) std::atomic<std::uint64_t> m_head{kEmpty};
    std::atomic<std::int32_t> m_freeCount{0};
    // Offset of the first block never handed out; only grows.
    std::atomic<std::uint64_t> m_untouched{0};
    alignas(64) char* m_base = nullptr;
    std::uint64_t m_blockCount = 0;
    std::uint64_t m_blockSize = sizeof(std::uintptr_t);
    std::uint64_t m_end = 0; // block count times block size
};

} // namespace Vant
