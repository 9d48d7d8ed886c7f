#pragma once

#include "vuz/vant/base/Allocator.h"

namespace Vant {

struct AllocatorStats;

// An allocator with a name that can report its statistics.
class ProfilingAllocator : public Allocator {
public:
    explicit ProfilingAllocator(const char* name) : m_name(name) {}

    virtual void CollectStats(AllocatorStats& stats) = 0;

    const char* GetName() const { return m_name; }

private:
    const char* m_name;
};

} // namespace Vant
