#include <gtest/gtest.h>

#include <cstdint>

#include "vuz/vant/base/Allocator.h"

namespace {

TEST(AllocatorCore, ZeroBytesGiveNullAndOtherSizesAreAligned) {
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    EXPECT_EQ(core->Allocate(0), nullptr);
    for (std::size_t size : {1u, 32u, 257u, 4096u}) {
        void* p = core->Allocate(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
        core->Free(p);
    }
    core->Free(nullptr);
}

} // namespace
