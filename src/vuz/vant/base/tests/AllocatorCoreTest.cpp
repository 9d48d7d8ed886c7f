#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/AllocatorPosix.h"

namespace {

// Counts what reaches it and serves from the system heap.
class HeapCountingAllocator final : public Vant::Allocator {
public:
    void* Allocate(std::size_t size) override {
        ++m_allocations;
        return Vant::AllocatorPosix::AllocateBlock(size);
    }
    void Free(void* pointer) override {
        ++m_frees;
        Vant::AllocatorPosix::FreeBlock(pointer);
    }
    bool Owns(void*&) override { return true; }

    int m_allocations = 0;
    int m_frees = 0;
};

class CountingCore final : public Vant::AllocatorCore {
public:
    void Free(void* pointer) override {
        ++m_frees;
        AllocatorCore::Free(pointer);
    }
    int m_frees = 0;
};

bool IsAligned(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(AllocatorCore, ZeroBytesGiveNullThroughEveryEntry) {
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    EXPECT_EQ(core->Allocate(0), nullptr);
    EXPECT_EQ(core->Allocate(0, 64, "Gloam", "here"), nullptr);
    EXPECT_EQ(Vant::GlobalOperatorNew(0), nullptr);
    Vant::StlAllocatorProxy<int> proxy;
    EXPECT_EQ(proxy.allocate(0), nullptr);
    core->Free(nullptr);
    Vant::GlobalOperatorDelete(nullptr);
    proxy.deallocate(nullptr);
}

TEST(AllocatorCore, EveryEntryServesAlignedBlocksThatItsPartnerFrees) {
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    Vant::StlAllocatorProxy<char> proxy;
    EXPECT_EQ(proxy.GetCore(), core);
    for (std::size_t size : {1u, 32u, 33u, 256u, 257u, 4096u}) {
        void* a = core->Allocate(size);
        void* b = Vant::GlobalOperatorNew(size);
        char* c = proxy.allocate(size);
        for (void* p : {a, b, static_cast<void*>(c)}) {
            ASSERT_NE(p, nullptr) << size;
            EXPECT_TRUE(IsAligned(p, 16)) << size;
            std::memset(p, 0x5A, size);
        }
        core->Free(a);
        Vant::GlobalOperatorDelete(b);
        proxy.deallocate(c, size);
    }
}

TEST(AllocatorCore, AlignedFormHonoursTheAlignmentAndFreeReleasesTheBlock) {
    Vant::AllocatorCore* core = Vant::GetAllocatorCore();
    for (std::size_t alignment : {1u, 8u, 16u, 32u, 64u, 256u, 4096u}) {
        for (std::size_t size : {1u, 40u, 300u, 5000u}) {
            void* p = core->Allocate(size, alignment, "Gloam", "vuz/vant/base/tests/AllocatorCoreTest");
            ASSERT_NE(p, nullptr) << size << " @" << alignment;
            EXPECT_TRUE(IsAligned(p, alignment < 16 ? 16 : alignment)) << size << " @" << alignment;
            std::memset(p, 0x11, size);
            core->Free(p);
        }
    }
    EXPECT_EQ(core->Allocate(64, 48, "Gloam", nullptr), nullptr);
}

TEST(AllocatorCore, SetGlobalAllocatorKeepsTheCurrentOne) {
    Vant::Allocator* current = Vant::GetGlobalAllocator();
    HeapCountingAllocator other;
    EXPECT_FALSE(Vant::SetGlobalAllocator(&other));
    EXPECT_EQ(Vant::GetGlobalAllocator(), current);
    Vant::GlobalOperatorDelete(Vant::GlobalOperatorNew(10));
    EXPECT_EQ(other.m_allocations, 0);
}

TEST(AllocatorCore, SetAllocatorCoreAlwaysReplacesTheCore) {
    Vant::AllocatorCore* previous = Vant::GetAllocatorCore();
    CountingCore first;
    CountingCore second;
    Vant::SetAllocatorCore(&first);
    Vant::SetAllocatorCore(&second);
    EXPECT_EQ(Vant::GetAllocatorCore(), &second);

    Vant::StlAllocatorProxy<int> proxy;
    EXPECT_EQ(proxy.GetCore(), &second);
    Vant::GlobalOperatorDelete(Vant::GlobalOperatorNew(24));
    std::vector<int, Vant::StlAllocatorProxy<int>> values(proxy);
    values.assign(100, 7);
    values.clear();
    values.shrink_to_fit();
    Vant::SetAllocatorCore(previous);

    EXPECT_EQ(first.m_frees, 0);
    EXPECT_EQ(second.m_frees, 2);
}

// The cases below need a process in which no allocator exists yet.
class FreshProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FreshProcess, ZeroBytesThroughTheCoreCreateOnlyTheCore) {
    EXPECT_EXIT(
        {
            Vant::AllocatorCore* core = Vant::GetAllocatorCore();
            bool ok = core->Allocate(0) == nullptr;
            // No global allocator exists yet, so a host's is still accepted.
            static HeapCountingAllocator host;
            ok = ok && Vant::SetGlobalAllocator(&host) && Vant::GetGlobalAllocator() == &host;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FreshProcess, HostAllocatorsHandedInServeTheModule) {
    EXPECT_EXIT(
        {
            static HeapCountingAllocator hostGlobal;
            static CountingCore hostCore;
            bool ok = Vant::SetGlobalAllocator(&hostGlobal);
            Vant::SetAllocatorCore(&hostCore);
            void* p = Vant::GlobalOperatorNew(40);
            Vant::GlobalOperatorDelete(p);
            ok = ok && Vant::GetAllocatorCore() == &hostCore && hostGlobal.m_allocations == 1 &&
                 hostCore.m_frees == 1 && hostGlobal.m_frees == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
