#pragma once

#include <cstdlib>

#include "vuz/vant/base/Allocator.h"

namespace VantTest {

// An allocator core that counts what goes through it, to check which allocator a string uses.
class CountingAllocatorCore : public Vant::AllocatorCore {
public:
    void* Allocate(std::size_t size) override {
        if (size == 0)
            return nullptr;
        ++allocations;
        return std::malloc(size);
    }
    void Free(void* pointer) override {
        if (pointer)
            ++frees;
        std::free(pointer);
    }
    bool Owns(void*&) override { return true; }

    int allocations = 0;
    int frees = 0;
};

} // namespace VantTest
