#include "vuz/vant/base/ThreadBlockCache.h"

#include <new>
#include <thread>

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/BucketizerAllocator.h"

namespace Vant {
namespace {

// Set once the calling thread has given its caches back: what it frees or requests later (from
// thread-local destructors that run after ours) goes straight to the pools.
thread_local bool t_ending = false;

} // namespace

// Every record the thread holds. Its destructor runs when the thread ends (for the main thread,
// at exit) and hands the blocks back.
struct ThreadBlockCache::ThreadChain {
    ThreadBlockCache* m_first = nullptr;

    ~ThreadChain() {
        t_ending = true;
        t_current = nullptr;
        ThreadBlockCache* cache = m_first;
        m_first = nullptr;
        while (cache) {
            ThreadBlockCache* next = cache->m_nextOfThread;
            int expected = kActive;
            if (cache->m_state.compare_exchange_strong(expected, kDraining, std::memory_order_acq_rel)) {
                cache->Drain();
                cache->m_nextOfThread = nullptr;
                cache->m_state.store(kRetired, std::memory_order_release);
            } else {
                Destroy(cache); // its bucketizer is gone
            }
            cache = next;
        }
    }
};

ThreadBlockCache::ThreadBlockCache(BucketizerAllocator& owner, std::uint64_t serial)
    : m_serial(serial), m_owner(&owner) {}

ThreadBlockCache::ThreadChain& ThreadBlockCache::Chain() {
    static thread_local ThreadChain chain;
    return chain;
}

ThreadBlockCache* ThreadBlockCache::Acquire(BucketizerAllocator& owner) {
    // The current record may be one that is freed below.
    t_current = nullptr;
    if (t_ending)
        return nullptr;
    ThreadChain& chain = Chain();
    ThreadBlockCache** link = &chain.m_first;
    while (ThreadBlockCache* cache = *link) {
        if (cache->m_state.load(std::memory_order_acquire) == kOrphaned) {
            *link = cache->m_nextOfThread;
            Destroy(cache);
            continue;
        }
        if (cache->m_serial == owner.m_cacheSerial) {
            t_current = cache;
            return cache;
        }
        link = &cache->m_nextOfThread;
    }
    ThreadBlockCache* cache = TakeOverRetired(owner);
    if (!cache)
        cache = Create(owner);
    if (!cache)
        return nullptr;
    cache->m_nextOfThread = chain.m_first;
    chain.m_first = cache;
    t_current = cache;
    return cache;
}

ThreadBlockCache* ThreadBlockCache::TakeOverRetired(BucketizerAllocator& owner) {
    for (ThreadBlockCache* cache = owner.m_caches.load(std::memory_order_acquire); cache;
         cache = cache->m_nextOfOwner) {
        int expected = kRetired;
        if (cache->m_state.load(std::memory_order_relaxed) == kRetired &&
            cache->m_state.compare_exchange_strong(expected, kActive, std::memory_order_acq_rel))
            return cache;
    }
    return nullptr;
}

ThreadBlockCache* ThreadBlockCache::Create(BucketizerAllocator& owner) {
    // From the system heap: the record must not come from the allocator it serves.
    void* memory = AllocatorPosix::AllocateAlignedBlock(sizeof(ThreadBlockCache), alignof(ThreadBlockCache));
    if (!memory)
        return nullptr;
    auto* cache = new (memory) ThreadBlockCache(owner, owner.m_cacheSerial);
    ThreadBlockCache* head = owner.m_caches.load(std::memory_order_relaxed);
    do {
        cache->m_nextOfOwner = head;
    } while (!owner.m_caches.compare_exchange_weak(head, cache, std::memory_order_release, std::memory_order_relaxed));
    return cache;
}

void ThreadBlockCache::Destroy(ThreadBlockCache* cache) {
    cache->~ThreadBlockCache();
    AllocatorPosix::FreeBlock(cache);
}

void ThreadBlockCache::Release(BucketizerAllocator& owner) {
    ThreadBlockCache* cache = owner.m_caches.exchange(nullptr, std::memory_order_acq_rel);
    while (cache) {
        ThreadBlockCache* const next = cache->m_nextOfOwner;
        for (;;) {
            int state = cache->m_state.load(std::memory_order_acquire);
            if (state == kActive) {
                // A living thread holds it: that thread drops it when it next looks or ends.
                if (cache->m_state.compare_exchange_weak(state, kOrphaned, std::memory_order_acq_rel))
                    break;
            } else if (state == kDraining) {
                // Its thread is ending and giving the blocks back right now.
                std::this_thread::yield();
            } else {
                Destroy(cache);
                break;
            }
        }
        cache = next;
    }
}

std::int64_t ThreadBlockCache::CountHeld(const BucketizerAllocator& owner, std::size_t sizeClass) {
    std::int64_t held = 0;
    for (const ThreadBlockCache* cache = owner.m_caches.load(std::memory_order_acquire); cache;
         cache = cache->m_nextOfOwner)
        held += cache->m_counts[sizeClass].load(std::memory_order_relaxed);
    return held;
}

void ThreadBlockCache::Drain() {
    for (std::size_t i = 0; i < kClassCount; ++i) {
        if (const std::uint32_t count = GetCount(i)) {
            m_owner->GiveBack(i, m_blocks[i], count);
            SetCount(i, 0);
        }
    }
}

} // namespace Vant
