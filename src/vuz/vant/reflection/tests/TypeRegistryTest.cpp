#include <gtest/gtest.h>

#include <cstdint>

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
    Type second(&registry, "RegistrySample", hash, 99, first->GetConstruct(), first->GetMakeShared(), first->GetDestroy());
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

} // namespace
