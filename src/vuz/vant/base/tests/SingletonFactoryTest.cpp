#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/UniquePtr.h"

namespace {

using Vant::GetSingletonRegistry;

struct Counted {
    static inline std::atomic<int> constructions{0};
    Counted() { ++constructions; }
    int value = 7;
};

TEST(SingletonFactory, ConcurrentRequestsConstructOnce) {
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<Counted*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = GetSingletonRegistry()->GetOrCreate<Counted>();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Counted::constructions, 1);
    for (Counted* instance : seen)
        EXPECT_EQ(instance, seen[0]);
    EXPECT_EQ(Vant::Singleton<Counted>::GetInstance(), seen[0]);
    EXPECT_EQ(GetSingletonRegistry()->Get<Counted>(), seen[0]);
}

struct Inner {
    int value = 3;
};
struct Outer {
    Outer() : inner(GetSingletonRegistry()->GetOrCreate<Inner>()) {}
    Inner* inner;
};

TEST(SingletonFactory, ConstructorMayRequestAnotherSingleton) {
    Outer* outer = GetSingletonRegistry()->GetOrCreate<Outer>();
    EXPECT_EQ(outer->inner, GetSingletonRegistry()->Get<Inner>());
    EXPECT_EQ(outer->inner->value, 3);
}

struct WithArguments {
    WithArguments(int a, int b) : sum(a + b) {}
    int sum;
};

struct Derived : Counted {};

TEST(SingletonFactory, CreateRegisterAndSubclassesAreSeparateKeys) {
    // A factory of its own: the process one already holds types that other cases made.
    Vant::SingletonFactory factory;
    WithArguments* created = factory.Create<WithArguments>(2, 3);
    EXPECT_EQ(created->sum, 5);
    EXPECT_EQ(factory.Get<WithArguments>(), created);

    Vant::UniquePtr<Inner> owned = Vant::MakeUnique<Inner>(Vant::GetAllocatorCore());
    Inner* built = owned.get();
    EXPECT_EQ(factory.Register(std::move(owned)), built);
    EXPECT_EQ(owned.get(), nullptr);
    EXPECT_EQ(factory.Get<Inner>(), built);

    EXPECT_NE(static_cast<Counted*>(factory.GetOrCreate<Derived>()), factory.GetOrCreate<Counted>());
}

struct FailsOnce {
    static inline bool fail = true;
    FailsOnce() {
        if (fail) {
            fail = false;
            throw std::runtime_error("no");
        }
    }
};

TEST(SingletonFactory, FailedConstructionLeavesNoEntry) {
    EXPECT_THROW(GetSingletonRegistry()->GetOrCreate<FailsOnce>(), std::runtime_error);
    EXPECT_NE(GetSingletonRegistry()->GetOrCreate<FailsOnce>(), nullptr);
}

struct FirstBase {
    virtual ~FirstBase() = default;
    int first = 1;
};
struct SecondBase {
    virtual ~SecondBase() = default;
    int second = 2;
};
struct Both : FirstBase, SecondBase {};

TEST(SingletonFactory, InstalledFactoryIsTheProcessFactory) {
    Vant::SingletonFactory* own = GetSingletonRegistry();
    {
        Vant::SingletonFactory host;
        Vant::SetSingletonRegistry(&host);
        EXPECT_EQ(GetSingletonRegistry(), &host);
        EXPECT_NE(host.GetOrCreate<Counted>(), own->GetOrCreate<Counted>());
        // Held through a secondary base: the factory's end returns the complete object's memory.
        Vant::UniquePtr<SecondBase> second = Vant::MakeUnique<Both>(Vant::GetAllocatorCore());
        SecondBase* held = second.get();
        EXPECT_EQ(host.Register(std::move(second)), held);
        Vant::SetSingletonRegistry(nullptr);
    }
    EXPECT_EQ(GetSingletonRegistry(), own);
}

struct Once {};
struct Missing {};

TEST(SingletonFactoryDeathTest, CreatingTwiceIsFatal) {
    GetSingletonRegistry()->GetOrCreate<Once>();
    EXPECT_DEATH(GetSingletonRegistry()->Create<Once>(), "it == m_singletons.end\\(\\)");
    EXPECT_DEATH(GetSingletonRegistry()->Register(Vant::MakeUnique<Once>(Vant::GetAllocatorCore())),
                 "it == m_singletons.end\\(\\)");
}

TEST(SingletonFactoryDeathTest, GettingAMissingClassIsFatal) {
    EXPECT_DEATH(GetSingletonRegistry()->Get<Missing>(), "it != m_singletons.end\\(\\)");
}

} // namespace
