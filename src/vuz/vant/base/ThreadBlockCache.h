#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vant {

class BucketizerAllocator;

// One thread's small stock of free blocks of one bucketizer, a magazine per size class, so that
// most requests and frees touch no shared line. A magazine is refilled from the pools and drained
// back to them half a magazine at a time. Each cache belongs to one thread while it lives; when
// the thread ends its blocks go back to the pools and the record waits in its bucketizer's list
// for another thread to take it over. Records are freed with their bucketizer; a record that a
// living thread still holds then is left to that thread.
class ThreadBlockCache {
public:
    static constexpr std::size_t kClassCount = 8;
    static constexpr std::uint32_t kCapacity = 64;
    static constexpr std::uint32_t kBatch = kCapacity / 2;

    // The cache the calling thread used last; null before its first use.
    static ThreadBlockCache* GetCurrent() noexcept { return t_current; }

    // The calling thread's cache for `owner`, made current; created or taken over on first use.
    // Null while the thread is ending (its frees and requests then go straight to the pools) or
    // when the system heap cannot supply a record.
    static ThreadBlockCache* Acquire(BucketizerAllocator& owner);

    // Called by a bucketizer's destructor: frees the records no thread holds and leaves the
    // others to their threads, which drop them without touching the bucketizer again.
    static void Release(BucketizerAllocator& owner);

    // Blocks of `sizeClass` that the caches of `owner` hold now.
    static std::int64_t CountHeld(const BucketizerAllocator& owner, std::size_t sizeClass);

    // Owner thread only: the blocks of a class, the most recently freed last.
    std::uint32_t GetCount(std::size_t sizeClass) const { return m_counts[sizeClass].load(std::memory_order_relaxed); }
    void SetCount(std::size_t sizeClass, std::uint32_t count) {
        m_counts[sizeClass].store(count, std::memory_order_relaxed);
    }
    void** GetBlocks(std::size_t sizeClass) { return m_blocks[sizeClass]; }
    std::uint64_t GetSerial() const { return m_serial; }

private:
    enum State : int { kActive, kDraining, kRetired, kOrphaned };

    // Constant-initialised and defined here, and initial-exec, so that reading it is one load with
    // no call, also from position-independent code. A shared library holding it takes its thread
    // locals (about 300 bytes for the engine) from the room glibc keeps for that when loaded.
    [[gnu::tls_model("initial-exec")]] static inline thread_local ThreadBlockCache* t_current = nullptr;

    struct ThreadChain;

    ThreadBlockCache(BucketizerAllocator& owner, std::uint64_t serial);
    static ThreadChain& Chain();
    static ThreadBlockCache* Create(BucketizerAllocator& owner);
    static ThreadBlockCache* TakeOverRetired(BucketizerAllocator& owner);
    static void Destroy(ThreadBlockCache* cache);
    // Gives every held block back to the owner's pools.
    void Drain();

    // Read on every request: the serial of the bucketizer served (serials are never reused, so a
    // record left over from a destroyed bucketizer never matches a new one at the same address).
    std::uint64_t m_serial;
    // Written by the owning thread only; read by the statistics of the bucketizer.
    std::atomic<std::uint32_t> m_counts[kClassCount] = {};
    BucketizerAllocator* m_owner;
    std::atomic<int> m_state{kActive};
    // The next record of the same bucketizer; set before the record is published.
    ThreadBlockCache* m_nextOfOwner = nullptr;
    // The next record the same thread holds.
    ThreadBlockCache* m_nextOfThread = nullptr;
    alignas(64) void* m_blocks[kClassCount][kCapacity];
};

} // namespace Vant
