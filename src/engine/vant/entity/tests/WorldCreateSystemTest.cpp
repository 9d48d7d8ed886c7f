#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "vuz/vant/base/Allocator.h"

namespace WorldCreateSystemTest {

using Vant::System;
using Vant::World;

// Hands out storage filled with a pattern and remembers what it frees, so that a test sees what
// construction left unset and where destruction returned the memory. Lives for the whole process:
// blocks handed out while it is installed keep pointing at it.
class PoisoningCore : public Vant::AllocatorCore {
public:
    using Vant::AllocatorCore::Allocate;
    void* Allocate(std::size_t size) override {
        void* block = m_inner->Allocate(size);
        if (block)
            std::memset(block, 0xCD, size);
        return block;
    }
    void Free(void* pointer) override {
        if (pointer) {
            std::lock_guard<std::mutex> lock(mutex);
            freed.push_back(pointer);
        }
        m_inner->Free(pointer);
    }
    bool Owns(void*& block) override { return m_inner->Owns(block); }

    static PoisoningCore& Get() {
        static PoisoningCore* core = new PoisoningCore(Vant::GetAllocatorCore());
        return *core;
    }

    std::mutex mutex;
    std::vector<void*> freed;

private:
    explicit PoisoningCore(Vant::AllocatorCore* inner) : m_inner(inner) {}
    Vant::AllocatorCore* m_inner;
};

// Installs the poisoning core for one scope.
class PoisonedScope {
public:
    PoisonedScope() : m_previous(Vant::GetAllocatorCore()) {
        std::lock_guard<std::mutex> lock(PoisoningCore::Get().mutex);
        PoisoningCore::Get().freed.clear();
        Vant::SetAllocatorCore(&PoisoningCore::Get());
    }
    ~PoisonedScope() { Vant::SetAllocatorCore(m_previous); }

private:
    Vant::AllocatorCore* m_previous;
};

// Records, at its Init, its place in the list and how many systems the world lists by then.
struct InitLog {
    std::vector<std::string> order;
    std::vector<std::size_t> listedAtInit;
};

class FirstRecorder : public System {
public:
    VANT_SELF_AWARE_TYPE(FirstRecorder)
    explicit FirstRecorder(InitLog* log) : m_log(log) {}
    void Init(World& world) override {
        m_log->order.push_back(GetTypeName());
        m_log->listedAtInit.push_back(world.GetSystems().size());
        sawNext = world.FindSystem("SecondRecorder") != nullptr;
    }
    bool sawNext = true;

private:
    InitLog* m_log;
};

class SecondRecorder : public System {
public:
    VANT_SELF_AWARE_TYPE(SecondRecorder)
    SecondRecorder(InitLog* log, int tag) : m_log(log), m_tag(tag) {}
    void Init(World& world) override {
        m_log->order.push_back(GetTypeName());
        m_log->listedAtInit.push_back(world.GetSystems().size());
        sawPrevious = world.FindSystem("FirstRecorder") != nullptr;
    }
    bool sawPrevious = false;
    int GetTag() const { return m_tag; }

private:
    InitLog* m_log;
    int m_tag;
};

// No constructor of its own: creation must zero what the class leaves unset.
class ZeroedProbe : public System {
public:
    VANT_SELF_AWARE_TYPE(ZeroedProbe)
    std::int32_t count;
    double weight;
    void* target;
    unsigned char flags[13];
};

// A base ahead of the system part, so that the system part does not start the object.
struct LeadingBase {
    virtual ~LeadingBase() = default;
    std::uint64_t lead = 7;
};

class OffsetProbe : public LeadingBase, public System {
public:
    VANT_SELF_AWARE_TYPE(OffsetProbe)
    explicit OffsetProbe(int* destroyed) : m_destroyed(destroyed) {}
    ~OffsetProbe() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Two classes that keep the base's identity collide under "System".
class PlainA : public System {};
class PlainB : public System {};

// Its Init adds a system of its own (the first time) and a sub-task, then fails.
class FailingInit : public System {
public:
    VANT_SELF_AWARE_TYPE(FailingInit)
    explicit FailingInit(int* destroyed) : m_destroyed(destroyed) {}
    ~FailingInit() override { ++*m_destroyed; }
    void Init(World& world) override {
        world.AddSystem(Vant::MakeShared<FirstRecorder>(Vant::GetAllocatorCore(), &log));
        step = AddSubSystem(Vant::MakeUnique<System>(Vant::GetAllocatorCore()));
        throw std::runtime_error("no data for FailingInit");
    }
    InitLog log;
    System* step = nullptr;

private:
    int* m_destroyed;
};

TEST(WorldCreateSystem, SystemsJoinInCreationOrderEachInitSeeingOnlyItsPredecessors) {
    World world;
    InitLog log;
    FirstRecorder* first = world.CreateSystem<FirstRecorder>(&log);
    SecondRecorder* second = world.CreateSystem<SecondRecorder>(&log, 41);

    EXPECT_EQ(log.order, (std::vector<std::string>{"FirstRecorder", "SecondRecorder"}));
    EXPECT_EQ(log.listedAtInit, (std::vector<std::size_t>{1u, 2u}));
    EXPECT_FALSE(first->sawNext);
    EXPECT_TRUE(second->sawPrevious);
    EXPECT_EQ(second->GetTag(), 41);

    ASSERT_EQ(world.GetSystems().size(), 2u);
    EXPECT_EQ(world.GetSystems()[0].system.get(), first);
    EXPECT_EQ(world.GetSystems()[1].system.get(), second);
    // The world's entry is the only owner once creation returns.
    EXPECT_EQ(world.GetSystems()[0].system.use_count(), 1);
    for (System* system : {static_cast<System*>(first), static_cast<System*>(second)}) {
        EXPECT_EQ(system->GetWorld(), &world);
        EXPECT_EQ(system->GetBus(), &world.GetEntityEventBus().GetSystemBus());
        EXPECT_EQ(system->GetOwnCommandBuffer().GetWorld(), &world);
    }
}

TEST(WorldCreateSystem, AClassWithoutItsOwnConstructorStartsZeroedOverPoisonedStorage) {
    PoisonedScope poisoned;
    World world;
    ZeroedProbe* probe = world.CreateSystem<ZeroedProbe>();
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->weight, 0.0);
    EXPECT_EQ(probe->target, nullptr);
    for (unsigned char flag : probe->flags)
        EXPECT_EQ(flag, 0u);
    EXPECT_EQ(probe->GetWorld(), &world);
}

TEST(WorldCreateSystem, DestructionFreesTheWholeObjectThroughTheCoreThatMadeIt) {
    int destroyed = 0;
    void* complete = nullptr;
    {
        PoisonedScope poisoned;
        {
            World world;
            OffsetProbe* probe = world.CreateSystem<OffsetProbe>(&destroyed);
            complete = probe;
            ASSERT_NE(static_cast<void*>(static_cast<System*>(probe)), complete);
            EXPECT_EQ(destroyed, 0);
        }
        EXPECT_EQ(destroyed, 1);
        std::lock_guard<std::mutex> lock(PoisoningCore::Get().mutex);
        const std::vector<void*>& freed = PoisoningCore::Get().freed;
        EXPECT_NE(std::find(freed.begin(), freed.end(), complete), freed.end());
    }
}

// A failing Init leaves no entry behind, only what it added itself: the name is free again, the
// world never hands out the failed system, and a system the caller still holds has left the world.
TEST(WorldCreateSystem, AFailingInitTakesItsEntryOutOfTheWorld) {
    int destroyed = 0;
    PoisonedScope poisoned;
    World world;
    EXPECT_THROW(world.CreateSystem<FailingInit>(&destroyed), std::runtime_error);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(world.GetSystems().size(), 1u);
    EXPECT_STREQ(world.GetSystems()[0].system->GetTypeName(), "FirstRecorder");
    EXPECT_EQ(world.FindSystem("FailingInit"), nullptr);
    EXPECT_EQ(world.FindSystem("System"), nullptr);

    auto held = Vant::MakeShared<FailingInit>(Vant::GetAllocatorCore(), &destroyed);
    EXPECT_THROW(world.AddNamedSystem("held", held), std::runtime_error);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.FindSystem("held"), nullptr);
    EXPECT_EQ(held->GetWorld(), nullptr);
    EXPECT_EQ(held->GetBus(), nullptr);
    ASSERT_NE(held->step, nullptr);
    EXPECT_EQ(held->step->GetBus(), nullptr);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(world.AddNamedSystem("FailingInit", Vant::MakeShared<System>(Vant::GetAllocatorCore())));
}

void CreateTwice() {
    dup2(2, 1); // the log writes to standard output; the death test reads standard error
    World world;
    world.CreateSystem<ZeroedProbe>();
    world.CreateSystem<ZeroedProbe>();
}

void CreateTwoWithoutIdentity() {
    dup2(2, 1);
    World world;
    world.CreateSystem<PlainA>();
    world.CreateSystem<PlainB>();
}

TEST(WorldCreateSystemDeathTest, ARefusedSystemStopsTheSetUpNamingTheClassAndTheEntry) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CreateTwice(),
                 "VANT_ABORT\\( ERROR: system `WorldCreateSystemTest::ZeroedProbe` was refused: the world already "
                 "lists `ZeroedProbe` at entry 0 \\(class WorldCreateSystemTest::ZeroedProbe\\)");
    EXPECT_DEATH(CreateTwoWithoutIdentity(), "system `WorldCreateSystemTest::PlainB` was refused: the world already "
                                             "lists `System` at entry 0 \\(class WorldCreateSystemTest::PlainA\\)");
}

} // namespace WorldCreateSystemTest
