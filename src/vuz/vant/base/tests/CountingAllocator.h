#pragma once

// Test allocators that record which blocks they gave out, so a test can tell whether memory went back
// to the allocator that gave it.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <set>

#include "vuz/vant/base/Allocator.h"

namespace VantTest {

class CountingAllocator : public Vant::Allocator {
public:
    ~CountingAllocator() override {
        for (void* block : m_live)
            std::free(block);
    }
    void* Allocate(std::size_t size) override {
        if (size == 0)
            return nullptr;
        void* block = std::aligned_alloc(16, (size + 15) & ~std::size_t(15));
        m_live.insert(block);
        ++m_allocations;
        return block;
    }
    void Free(void* pointer) override {
        if (!pointer)
            return;
        if (m_live.erase(pointer) == 0) {
            ++m_foreignFrees; // never handed out here: leave it alone
            return;
        }
        ++m_frees;
        std::free(pointer);
    }
    bool Owns(void*& block) override { return m_live.count(block) != 0; }

    std::size_t Live() const { return m_live.size(); }
    std::size_t Allocations() const { return m_allocations; }
    std::size_t Frees() const { return m_frees; }
    std::size_t ForeignFrees() const { return m_foreignFrees; }

private:
    std::set<void*> m_live;
    std::size_t m_allocations = 0;
    std::size_t m_frees = 0;
    std::size_t m_foreignFrees = 0;
};

// A standard-library allocator over a CountingAllocator, for containers.
template <class T> class CountingStlAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit CountingStlAllocator(CountingAllocator* allocator) noexcept : m_allocator(allocator) {}
    template <class U> CountingStlAllocator(const CountingStlAllocator<U>& other) noexcept : m_allocator(other.Get()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(m_allocator->Allocate(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t) noexcept { m_allocator->Free(pointer); }
    std::size_t max_size() const noexcept { return std::numeric_limits<std::size_t>::max() / sizeof(T); }

    CountingAllocator* Get() const noexcept { return m_allocator; }
    template <class U> bool operator==(const CountingStlAllocator<U>& other) const noexcept {
        return m_allocator == other.Get();
    }
    template <class U> bool operator!=(const CountingStlAllocator<U>& other) const noexcept {
        return m_allocator != other.Get();
    }

private:
    CountingAllocator* m_allocator;
};

} // namespace VantTest
