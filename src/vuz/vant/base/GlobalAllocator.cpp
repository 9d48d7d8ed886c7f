#include "vuz/vant/base/GlobalAllocator.h"

namespace Vant {

GlobalAllocator::GlobalAllocator(const BucketizerAllocator::PageTable& pageBytes)
    : ProfilingAllocator("global_allocator"), m_allocator(pageBytes) {}

bool GlobalAllocator::Owns(void*&) { return true; }

void GlobalAllocator::CollectStats(AllocatorStats&) {}

} // namespace Vant
