#pragma once

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/BucketizerAllocator.h"
#include "vuz/vant/base/FallbackAllocator.h"
#include "vuz/vant/base/ProfilingAllocator.h"

namespace Vant {

// The process-wide allocator "global_allocator": pooled size classes up to 256 bytes, the system
// heap for everything else. Lock-free; accepts frees from any thread. Each thread keeps a few free
// blocks of every size class in front of the pools unless caching is turned off.
class GlobalAllocator final : public ProfilingAllocator {
public:
    explicit GlobalAllocator(const BucketizerAllocator::PageTable& pageBytes = BucketizerAllocator::DefaultPageTable(),
                             BucketizerAllocator::ThreadCaching caching = BucketizerAllocator::ThreadCaching::kOn);

    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    // The system heap owns whatever the pools do not.
    bool Owns(void*& block) override;
    // Reports nothing.
    void CollectStats(AllocatorStats& stats) override;

    const BucketizerAllocator& GetBucketizer() const { return m_allocator.GetPrimary(); }

private:
    void* AllocateUncached(std::size_t size);
    void FreeUncached(void* pointer);

    FallbackAllocator<BucketizerAllocator, AllocatorPosix> m_allocator;
};

} // namespace Vant
