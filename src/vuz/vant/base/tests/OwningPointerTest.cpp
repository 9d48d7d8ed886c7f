#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vuz/vant/base/AllocatorPosix.h"
#include "vuz/vant/base/OptionalAlignedBlock.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"

namespace {

// Serves from the system heap and records every block given back, with the freeing thread.
class RecordingAllocator final : public Vant::Allocator {
public:
    void* Allocate(std::size_t size) override { return Vant::AllocatorPosix::AllocateBlock(size); }
    void Free(void* pointer) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_freed.push_back(pointer);
        m_freeThreads.push_back(std::this_thread::get_id());
        Vant::AllocatorPosix::FreeBlock(pointer);
    }
    bool Owns(void*&) override { return true; }

    std::mutex m_mutex;
    std::vector<void*> m_freed;
    std::vector<std::thread::id> m_freeThreads;
};

int g_destroyed = 0;

struct Primary {
    virtual ~Primary() = default;
    std::uint64_t m_a = 1;
};
struct Secondary {
    virtual ~Secondary() = default;
    std::uint64_t m_b = 2;
};
struct Complete : Primary, Secondary {
    ~Complete() override { ++g_destroyed; }
};

struct Plain {
    explicit Plain(int value) : m_value(value) {}
    ~Plain() { ++g_destroyed; }
    int m_value;
};

struct Throwing {
    Throwing() { throw std::runtime_error("no"); }
};

class OwningPointer : public ::testing::Test {
protected:
    void SetUp() override { g_destroyed = 0; }
    RecordingAllocator m_first;
    RecordingAllocator m_second;
};

TEST_F(OwningPointer, DeletingThroughASecondaryBaseFreesTheCompleteObject) {
    Vant::UniquePtr<Complete> made = Vant::MakeUnique<Complete>(&m_first);
    void* complete = made.get();
    Vant::UniquePtr<Secondary> base(std::move(made));
    ASSERT_NE(static_cast<void*>(base.get()), complete);
    EXPECT_EQ(base.get_deleter().GetAllocator(), &m_first);
    base.reset();
    EXPECT_EQ(g_destroyed, 1);
    ASSERT_EQ(m_first.m_freed.size(), 1u);
    EXPECT_EQ(m_first.m_freed[0], complete);

    // The same through a shared pointer converted to the base.
    Vant::SharedPtr<Complete> shared = Vant::MakeShared<Complete>(&m_second);
    void* sharedComplete = shared.get();
    Vant::SharedPtr<Secondary> sharedBase = shared;
    shared.reset();
    sharedBase.reset();
    EXPECT_EQ(g_destroyed, 2);
    ASSERT_EQ(m_second.m_freed.size(), 1u);
    EXPECT_EQ(m_second.m_freed[0], sharedComplete);
}

TEST_F(OwningPointer, MoveAssignReturnsTheOldObjectToItsOwnAllocator) {
    Vant::UniquePtr<Plain> target = Vant::MakeUnique<Plain>(&m_first, 1);
    Vant::UniquePtr<Plain> source = Vant::MakeUnique<Plain>(&m_second, 2);
    void* old = target.get();
    void* moved = source.get();

    target = std::move(source);
    EXPECT_EQ(source.get(), nullptr);
    EXPECT_EQ(target->m_value, 2);
    EXPECT_EQ(g_destroyed, 1);
    ASSERT_EQ(m_first.m_freed.size(), 1u);
    EXPECT_EQ(m_first.m_freed[0], old);
    EXPECT_TRUE(m_second.m_freed.empty());
    EXPECT_EQ(target.get_deleter().GetAllocator(), &m_second);

    target.reset();
    ASSERT_EQ(m_second.m_freed.size(), 1u);
    EXPECT_EQ(m_second.m_freed[0], moved);
    EXPECT_EQ(m_first.m_freed.size(), 1u);
}

TEST_F(OwningPointer, MovingOntoItselfChangesNothing) {
    Vant::UniquePtr<Plain> owner = Vant::MakeUnique<Plain>(&m_first, 5);
    Plain* held = owner.get();
    Vant::UniquePtr<Plain>& alias = owner;
    owner = std::move(alias);
    EXPECT_EQ(owner.get(), held);
    EXPECT_EQ(owner->m_value, 5);
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_TRUE(m_first.m_freed.empty());
}

TEST_F(OwningPointer, ConstructorThatThrowsGivesTheMemoryBack) {
    EXPECT_THROW(Vant::MakeUnique<Throwing>(&m_first), std::runtime_error);
    EXPECT_THROW(Vant::MakeShared<Throwing>(&m_second), std::runtime_error);
    EXPECT_EQ(m_first.m_freed.size(), 1u);
    EXPECT_EQ(m_second.m_freed.size(), 1u);
}

TEST_F(OwningPointer, SharedObjectReleasedLastOnAnotherThreadGoesBackToItsAllocator) {
    Vant::SharedPtr<Plain> shared = Vant::MakeShared<Plain>(&m_first, 9);
    void* object = shared.get();
    EXPECT_EQ(shared.use_count(), 1);
    std::weak_ptr<Plain> watcher = shared;

    std::thread::id releaser;
    std::thread thread([copy = shared, &releaser]() mutable {
        releaser = std::this_thread::get_id();
        copy.reset();
    });
    // The copy inside the thread is now the only use.
    shared.reset();
    thread.join();

    EXPECT_TRUE(watcher.expired());
    EXPECT_EQ(g_destroyed, 1);
    ASSERT_EQ(m_first.m_freed.size(), 1u);
    EXPECT_EQ(m_first.m_freed[0], object);
    EXPECT_TRUE(m_second.m_freed.empty());
}

TEST_F(OwningPointer, SharedCopyAndSelfAssignmentKeepTheObject) {
    Vant::SharedPtr<Plain> shared = Vant::MakeShared<Plain>(&m_first, 4);
    Vant::SharedPtr<Plain> copy = shared;
    EXPECT_EQ(shared.use_count(), 2);
    Vant::SharedPtr<Plain>& alias = shared;
    shared = alias;
    EXPECT_EQ(shared.use_count(), 2);
    copy = shared;
    EXPECT_EQ(copy->m_value, 4);
    shared.reset();
    copy.reset();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(m_first.m_freed.size(), 1u);
}

class CountingCore final : public Vant::AllocatorCore {
public:
    void Free(void* pointer) override {
        m_freed.push_back(pointer);
        AllocatorCore::Free(pointer);
    }
    std::vector<void*> m_freed;
};

TEST(OptionalAlignedBlock, EngagedHolderReturnsTheRawBlockToTheCore) {
    Vant::AllocatorCore* previous = Vant::GetAllocatorCore();
    CountingCore core;
    Vant::SetAllocatorCore(&core);

    // An object aligned to 64 bytes, its raw block's address in the word 16 bytes before it.
    char* raw = static_cast<char*>(core.Allocate(200 + 64 + 16));
    ASSERT_NE(raw, nullptr);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw) + 16;
    char* object = raw + ((start + 63) & ~std::uintptr_t(63)) - reinterpret_cast<std::uintptr_t>(raw);
    std::memcpy(object - 16, &raw, sizeof(raw));

    Vant::OptionalAlignedBlock empty;
    Vant::ReleaseOptionalAlignedBlock(empty);
    EXPECT_TRUE(core.m_freed.empty());

    Vant::OptionalAlignedBlock holder{true, object};
    Vant::ReleaseOptionalAlignedBlock(holder);
    Vant::ReleaseOptionalAlignedBlock(holder);
    Vant::SetAllocatorCore(previous);
    EXPECT_FALSE(holder.m_engaged);
    ASSERT_EQ(core.m_freed.size(), 1u);
    EXPECT_EQ(core.m_freed[0], raw);
}

} // namespace
