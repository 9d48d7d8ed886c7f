#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <latch>
#include <thread>
#include <vector>

#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

using Vant::MakeTypeHash;
using Vant::TraitBits;
using Vant::Type;
using Vant::TypeFlags;
using Vant::TypeRegistry;

struct RegistrySample {
    int a;
};

TEST(TypeRegistry, FilesTheThirteenPrimitivesAsPlainValues) {
    TypeRegistry registry;
    struct Row {
        const char* name;
        std::uint32_t hash;
        std::uint64_t size;
    };
    const Row rows[] = {
        {"char", 0xA84C031D, 1},   {"uchar", 0xCF0F3FEC, 1},
        {"short", 0xBA226BD5, 2},  {"ushort", 0x612AC1A2, 2},
        {"int", 0x95E97E5E, 4},    {"uint", 0xCB9836A1, 4},
        {"float", 0xA6C45D85, 4},  {"double", 0xA0EB0F08, 8},
        {"bool", 0xC894953D, 1},   {"wchar", 0x4005A41A, sizeof(wchar_t)},
        {"uint64", 0xAEA00813, 8}, {"int8", 0x6491FA92, 1},
        {"int64", 0x03D22364, 8},
    };
    EXPECT_EQ(registry.GetTypeCount(), 13u);
    for (const Row& row : rows) {
        Type* type = registry.FindType(Vant::TypeHash(row.hash));
        ASSERT_NE(type, nullptr) << row.name;
        EXPECT_EQ(type, registry.FindTypeByName(row.name));
        EXPECT_STREQ(type->GetName(), row.name);
        EXPECT_EQ(type->GetSize(), row.size) << row.name;
        EXPECT_EQ(type->GetAlignment(), row.size) << row.name;
        EXPECT_EQ(type->GetFlags(), 0u) << row.name;
        EXPECT_EQ(type->GetTraits(), TraitBits::DefaultConstructible) << row.name;
        EXPECT_EQ(type->GetRegistry(), &registry);
        EXPECT_TRUE(type->GetFields().empty());
        EXPECT_EQ(type->GetAccessor(), nullptr);
    }
    EXPECT_EQ(registry.FindTypeByName("Int"), nullptr);
}

TEST(TypeRegistry, PrimitiveOperationsZeroCopyAndDoNothingOnDestroy) {
    TypeRegistry registry;
    Type* type = registry.GetType<std::int64_t>();
    std::int64_t value = 0x1122334455667788;
    type->Construct(&value);
    EXPECT_EQ(value, 0);
    std::int64_t source = -5, target = 9;
    type->CopyConstruct(&target, &source);
    EXPECT_EQ(target, -5);
    type->MoveConstruct(&value, &source);
    EXPECT_EQ(value, -5);
    type->Destroy(&value);
    EXPECT_EQ(value, -5);
}

TEST(TypeRegistry, RegistersOncePerHashAndFindsWithoutCreating) {
    TypeRegistry registry;
    const Vant::TypeHash hash = MakeTypeHash("RegistrySample");
    EXPECT_EQ(registry.FindType(hash), nullptr);
    EXPECT_EQ(registry.FindTypeByName("RegistrySample"), nullptr);
    EXPECT_EQ(registry.GetTypeCount(), 13u);

    Type* first = registry.GetType<RegistrySample>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry.GetType<RegistrySample>(), first);
    EXPECT_EQ(registry.FindType(hash), first);
    EXPECT_EQ(registry.FindTypeByName("RegistrySample"), first);
    EXPECT_EQ(registry.GetTypeCount(), 14u);

    // A second built record under a filed hash is not filed: the first stays, unchanged.
    Type second(&registry, "RegistrySample", hash, 99, first->GetConstruct(), first->GetMakeShared(),
                first->GetDestroy());
    EXPECT_EQ(registry.GetOrRegister(second), first);
    EXPECT_EQ(first->GetSize(), sizeof(RegistrySample));
    EXPECT_EQ(registry.GetTypeCount(), 14u);
}

TEST(TypeRegistry, PrivateRegistriesAreIndependentOfTheProcessOne) {
    TypeRegistry a;
    TypeRegistry b;
    Type* inA = a.GetType<RegistrySample>();
    EXPECT_EQ(b.FindTypeByName("RegistrySample"), nullptr);
    Type* inB = b.GetType<RegistrySample>();
    EXPECT_NE(inA, inB);
    EXPECT_EQ(inB->GetRegistry(), &b);

    TypeRegistry* process = TypeRegistry::GetInstance();
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process, TypeRegistry::GetInstance());
    EXPECT_NE(process->FindTypeByName("int"), nullptr);
}

TEST(TypeRegistry, HasFieldsIsSetOnTheNextLookupAfterFieldsArrive) {
    TypeRegistry registry;
    Type* type = registry.GetType<RegistrySample>();
    TypeRegistry::RefreshTypeFlags(*type);
    EXPECT_FALSE(type->HasFlags(TypeFlags::HasFields));
    type->AddField<int>("a", 0);
    EXPECT_FALSE(type->HasFlags(TypeFlags::HasFields));
    EXPECT_EQ(registry.GetType<RegistrySample>(), type);
    EXPECT_TRUE(type->HasFlags(TypeFlags::HasFields));
}

// Enough types that the table grows while the threads file them.
struct RegistryRace0 {
    int value;
};
struct RegistryRace1 {
    int value;
};
struct RegistryRace2 {
    int value;
};
struct RegistryRace3 {
    int value;
};
struct RegistryRace4 {
    int value;
};
struct RegistryRace5 {
    int value;
};
struct RegistryRace6 {
    int value;
};
struct RegistryRace7 {
    int value;
};
struct RegistryRace8 {
    int value;
};
struct RegistryRace9 {
    int value;
};
struct RegistryRace10 {
    int value;
};
struct RegistryRace11 {
    int value;
};
struct RegistryRace12 {
    int value;
};
struct RegistryRace13 {
    int value;
};
struct RegistryRace14 {
    int value;
};
struct RegistryRace15 {
    int value;
};
struct RegistryRace16 {
    int value;
};
struct RegistryRace17 {
    int value;
};
struct RegistryRace18 {
    int value;
};
struct RegistryRace19 {
    int value;
};
struct RegistryRace20 {
    int value;
};
struct RegistryRace21 {
    int value;
};
struct RegistryRace22 {
    int value;
};
struct RegistryRace23 {
    int value;
};

using RegistryRaceLookup = Type* (*)(TypeRegistry&);
const RegistryRaceLookup kRegistryRaceLookups[] = {
    [](TypeRegistry& r) { return r.GetType<RegistryRace0>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace1>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace2>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace3>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace4>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace5>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace6>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace7>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace8>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace9>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace10>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace11>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace12>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace13>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace14>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace15>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace16>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace17>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace18>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace19>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace20>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace21>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace22>(); },
    [](TypeRegistry& r) { return r.GetType<RegistryRace23>(); },
};

TEST(TypeRegistry, ThreadsFilingTheSameTypesAtOnceAllGetTheOneFiledRecord) {
    constexpr int kThreads = 8;
    constexpr std::size_t kTypes = std::size(kRegistryRaceLookups);
    TypeRegistry registry;
    const std::size_t before = registry.GetTypeCount();
    std::vector<std::vector<Type*>> seen(kThreads, std::vector<Type*>(kTypes));
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Odd threads walk backwards, so that first filings meet lookups of filed types.
            for (std::size_t i = 0; i < kTypes; ++i) {
                const std::size_t k = t % 2 ? kTypes - 1 - i : i;
                seen[t][k] = kRegistryRaceLookups[k](registry);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(registry.GetTypeCount(), before + kTypes);
    for (std::size_t k = 0; k < kTypes; ++k)
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(seen[t][k], seen[0][k]) << "type " << k << ", thread " << t;
}

// A type whose building is slow and counted: threads that all miss it at once must not each
// build one.
struct RegistryBuiltOnce {
    int value;
};
std::atomic<int> g_registryBuiltOnceBuilds{0};

} // namespace

template <> struct Vant::TypeBuildHooks<RegistryBuiltOnce> {
    static void Extend(Type& type, TypeRegistry&) {
        g_registryBuiltOnceBuilds.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        type.AddField<int>("value", 0);
    }
};

namespace {

TEST(TypeRegistry, ThreadsMissingATypeAtOnceBuildItOnce) {
    constexpr int kThreads = 8;
    TypeRegistry registry;
    g_registryBuiltOnceBuilds = 0;
    std::vector<Type*> seen(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            seen[t] = registry.GetType<RegistryBuiltOnce>();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_registryBuiltOnceBuilds.load(), 1);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]) << "thread " << t;
    EXPECT_TRUE(seen[0]->HasFlags(TypeFlags::HasFields));
}

} // namespace
