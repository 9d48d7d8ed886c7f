#pragma once

#include <cstddef>
#include <utility>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// Exposes a concrete allocator (held by value) through an allocator interface, by default
// Vant::Allocator: destructor, Allocate, Free, Owns.
template <class Inner, class Interface = Allocator> class PolymorphicAllocator : public Interface {
public:
    template <class... Args> explicit PolymorphicAllocator(Args&&... args) : m_inner(std::forward<Args>(args)...) {}
    PolymorphicAllocator(const PolymorphicAllocator&) = delete;
    PolymorphicAllocator& operator=(const PolymorphicAllocator&) = delete;

    void* Allocate(std::size_t size) override { return m_inner.Allocate(size); }
    void Free(void* pointer) override { m_inner.Free(pointer); }
    bool Owns(void*& block) override { return m_inner.Owns(block); }

    Inner& GetInner() noexcept { return m_inner; }
    const Inner& GetInner() const noexcept { return m_inner; }

private:
    Inner m_inner;
};

} // namespace Vant
