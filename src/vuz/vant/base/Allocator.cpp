#include "vuz/vant/base/Allocator.h"

#include <cstdlib>

namespace Vant {
namespace {

// System heap with 16-byte alignment.
class SystemHeapAllocator final : public Allocator {
public:
    void* Allocate(std::size_t size) override {
        if (size == 0)
            return nullptr;
        return std::aligned_alloc(16, (size + 15) & ~std::size_t(15));
    }
    void Free(void* pointer) override { std::free(pointer); }
    bool Owns(void*&) override { return true; }
};

AllocatorCore* g_core = nullptr;
Allocator* g_global = nullptr;

} // namespace

void* AllocatorCore::Allocate(std::size_t size) {
    if (size == 0)
        return nullptr;
    return GetGlobalAllocator()->Allocate(size);
}

void AllocatorCore::Free(void* pointer) { GetGlobalAllocator()->Free(pointer); }

bool AllocatorCore::Owns(void*& block) { return GetGlobalAllocator()->Owns(block); }

AllocatorCore* GetAllocatorCore() {
    if (!g_core) {
        void* memory = std::aligned_alloc(16, (sizeof(AllocatorCore) + 15) & ~std::size_t(15));
        g_core = new (memory) AllocatorCore();
    }
    return g_core;
}

void SetAllocatorCore(AllocatorCore* core) { g_core = core; }

Allocator* GetGlobalAllocator() {
    if (!g_global) {
        void* memory = std::aligned_alloc(16, (sizeof(SystemHeapAllocator) + 15) & ~std::size_t(15));
        g_global = new (memory) SystemHeapAllocator();
    }
    return g_global;
}

bool SetGlobalAllocator(Allocator* allocator) {
    if (g_global)
        return false;
    g_global = allocator;
    return true;
}

} // namespace Vant
