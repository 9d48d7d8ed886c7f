#pragma once

#include <string>
#include <utility>

#include "vuz/vant/base/PolymorphicAllocator.h"

namespace Vant {

// A polymorphic allocator that carries a name for the allocator statistics. The statistics list
// stays empty in this build: the allocator neither registers nor records, it only forwards.
template <class Inner = AllocatorCore>
class ProfilingPolymorphicAllocator : public PolymorphicAllocator<Inner, Allocator> {
public:
    template <class... Args>
    explicit ProfilingPolymorphicAllocator(const char* name, Args&&... args)
        : PolymorphicAllocator<Inner, Allocator>(std::forward<Args>(args)...), m_name(name ? name : "") {}

    const char* GetName() const noexcept { return m_name.c_str(); }

private:
    std::string m_name;
};

} // namespace Vant
