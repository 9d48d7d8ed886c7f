#include "vuz/vant/base/GlobalAllocator.h"

namespace Vant {

GlobalAllocator::GlobalAllocator(const BucketizerAllocator::PageTable& pageBytes,
                                 BucketizerAllocator::ThreadCaching caching)
    : ProfilingAllocator("global_allocator"), m_allocator(pageBytes, caching) {}

// The thread's magazines serve most requests and frees; everything else takes the full path,
// kept out of line so that the common case needs no stack frame.
void* GlobalAllocator::Allocate(std::size_t size) {
    if (void* block = m_allocator.GetPrimary().AllocateCached(size))
        return block;
    return AllocateUncached(size);
}

void GlobalAllocator::Free(void* pointer) {
    switch (m_allocator.GetPrimary().FreeCached(pointer)) {
    case BucketizerAllocator::CachedFree::kDone:
        return;
    case BucketizerAllocator::CachedFree::kNotPooled:
        AllocatorPosix::FreeBlock(pointer);
        return;
    case BucketizerAllocator::CachedFree::kMissed:
        FreeUncached(pointer);
        return;
    }
}

[[gnu::noinline]] void* GlobalAllocator::AllocateUncached(std::size_t size) { return m_allocator.Allocate(size); }

[[gnu::noinline]] void GlobalAllocator::FreeUncached(void* pointer) { m_allocator.Free(pointer); }

bool GlobalAllocator::Owns(void*&) { return true; }

void GlobalAllocator::CollectStats(AllocatorStats&) {}

} // namespace Vant
