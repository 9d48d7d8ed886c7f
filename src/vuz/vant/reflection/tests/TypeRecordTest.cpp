#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/NamedValue.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeUtils.h"

// Registrations take member offsets of derived classes, as the engine's do.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

using Vant::Field;
using Vant::FieldHash;
using Vant::PointerKind;
using Vant::TraitBits;
using Vant::Type;
using Vant::TypeFlags;
using Vant::TypeRegistry;
using Vant::UtfString;

struct Zeroed {
    int a;
    float b;
    void* c;
};

struct WithDefaults {
    int a = 7;
    UtfString text;
};

struct NoCopy {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy(NoCopy&&) = default;
};

struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned(Pinned&&) = delete;
};

struct NeedsArgument {
    explicit NeedsArgument(int) {}
};

struct Abstract {
    virtual ~Abstract() = default;
    virtual void Run() = 0;
};

alignas(8) unsigned char g_storage[64];

template <class T> Type* Record(TypeRegistry& registry) { return registry.GetType<T>(); }

TEST(Lifecycle, ConstructValueInitialisesAndCopiesMoveAndDestroyRunTheTypesOwn) {
    TypeRegistry registry;
    Type* zeroed = Record<Zeroed>(registry);
    std::memset(g_storage, 0xAB, sizeof(g_storage));
    zeroed->Construct(g_storage);
    for (std::size_t i = 0; i < sizeof(Zeroed); ++i)
        ASSERT_EQ(g_storage[i], 0) << i;

    Type* withDefaults = Record<WithDefaults>(registry);
    alignas(WithDefaults) unsigned char a[sizeof(WithDefaults)];
    alignas(WithDefaults) unsigned char b[sizeof(WithDefaults)];
    withDefaults->Construct(a);
    auto* first = reinterpret_cast<WithDefaults*>(a);
    EXPECT_EQ(first->a, 7);
    EXPECT_TRUE(first->text.empty());
    first->text = "a text long enough to leave the inline buffer";
    withDefaults->CopyConstruct(b, a);
    auto* second = reinterpret_cast<WithDefaults*>(b);
    EXPECT_EQ(second->text, first->text);
    withDefaults->Destroy(b);
    withDefaults->MoveConstruct(b, a);
    EXPECT_EQ(second->text, "a text long enough to leave the inline buffer");
    EXPECT_TRUE(first->text.empty());
    withDefaults->Destroy(a);
    withDefaults->Destroy(b);
    EXPECT_EQ(withDefaults->GetTraits(), TraitBits::DefaultConstructible);
    EXPECT_EQ(withDefaults->GetFlags(), TypeFlags::Composite);
}

TEST(Lifecycle, MakeSharedAndMakeUniqueOwnThroughTheAllocatorCore) {
    TypeRegistry registry;
    Type* type = Record<WithDefaults>(registry);
    void* memory = Vant::GetAllocatorCore()->Allocate(type->GetSize());
    type->Construct(memory);
    {
        alignas(Vant::SharedPtr<WithDefaults>) unsigned char out[sizeof(Vant::SharedPtr<WithDefaults>)];
        type->MakeShared(out, memory);
        auto* shared = reinterpret_cast<Vant::SharedPtr<WithDefaults>*>(out);
        EXPECT_EQ(shared->get(), memory);
        EXPECT_EQ(shared->use_count(), 1);
        shared->~SharedPtr();
    }
    // An owning pointer is two words: allocator, then object.
    static_assert(sizeof(Vant::UniquePtr<WithDefaults>) == 16);
    alignas(Vant::UniquePtr<WithDefaults>) unsigned char out[sizeof(Vant::UniquePtr<WithDefaults>)];
    type->MakeUnique(out, nullptr);
    auto* owner = reinterpret_cast<Vant::UniquePtr<WithDefaults>*>(out);
    EXPECT_EQ(owner->get(), nullptr);
    EXPECT_EQ(owner->get_deleter().GetAllocator(), Vant::GetAllocatorCore());

    WithDefaults source;
    source.text = "copied";
    Vant::TypeUtils::AssignNewCopy(out, *type, &source);
    ASSERT_NE(owner->get(), nullptr);
    EXPECT_EQ(owner->get()->text, "copied");
    EXPECT_EQ(Vant::TypeUtils::GetHeldObject(out, PointerKind::Unique), owner->get());
    owner->~unique_ptr();

    Vant::SharedPtr<WithDefaults> shared = Vant::MakeShared<WithDefaults>(Vant::GetAllocatorCore());
    Vant::SharedPtr<WithDefaults> keep = shared;
    Vant::TypeUtils::AssignSharedCopy(&shared, *type, &source);
    EXPECT_EQ(keep.use_count(), 1);
    EXPECT_EQ(shared->text, "copied");
    EXPECT_EQ(Vant::TypeUtils::GetHeldObject(&shared, PointerKind::Shared), shared.get());
}

TEST(Lifecycle, TraitsFollowTheMissingAbilities) {
    TypeRegistry registry;
    EXPECT_EQ(Record<NoCopy>(registry)->GetTraits(), TraitBits::DefaultConstructible);
    EXPECT_EQ(Record<NeedsArgument>(registry)->GetTraits(), 0);
    EXPECT_EQ(Record<Abstract>(registry)->GetTraits(), TraitBits::HasVTable);
    EXPECT_EQ(Record<Abstract>(registry)->GetFlags(), TypeFlags::Composite);
    // Moving a type that cannot be copied works.
    alignas(8) unsigned char a[8], b[8];
    Record<NoCopy>(registry)->Construct(a);
    Record<NoCopy>(registry)->MoveConstruct(b, a);
}

// The abort shows its message and location on standard error.
void ExpectAbort(void (*call)(), const char* pattern) { EXPECT_DEATH(call(), pattern); }

TEST(LifecycleDeathTest, MissingOperationsAbortNamingTheType) {
    ExpectAbort(
        [] {
            TypeRegistry registry;
            NoCopy source;
            Record<NoCopy>(registry)->CopyConstruct(g_storage, &source);
        },
        "ERROR:  type: `NoCopy` is not COPY constructible\n  at vuz/vant/reflection/Type:122");
    ExpectAbort(
        [] {
            TypeRegistry registry;
            Pinned source;
            Record<Pinned>(registry)->MoveConstruct(g_storage, &source);
        },
        "ERROR:  type: `Pinned` is not MOVE constructible\n  at vuz/vant/reflection/Type:137");
    ExpectAbort(
        [] {
            TypeRegistry registry;
            Record<NeedsArgument>(registry)->Construct(g_storage);
        },
        "ERROR:  type: `NeedsArgument` is not DEFAULT constructible\n  at vuz/vant/reflection/Type:150");
    ExpectAbort(
        [] {
            TypeRegistry registry;
            Record<Abstract>(registry)->Construct(g_storage);
        },
        "ERROR:  ABSTRACT type: `Abstract` is not DEFAULT constructible\n  at vuz/vant/reflection/Type:150");
}

TEST(LifecycleDeathTest, TheAbortLogsTheMessage) {
    // The log line goes to standard output; route it to the stream the death test reads.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            TypeRegistry registry;
            Pinned source;
            Record<Pinned>(registry)->CopyConstruct(g_storage, &source);
        },
        "VANT_ABORT\\( ERROR:  type: `Pinned` is not COPY constructible \\)");
}

struct Layout {
    std::uint8_t small;
    std::uint64_t big;
};

struct Base {
    int id;
};
struct Middle : Base {
    float speed;
};
struct Leaf : Middle {
    int id;
    int extra;
};

class Records : public ::testing::Test {
protected:
    TypeRegistry m_registry;
};

TEST_F(Records, FieldsAreKeptSortedByKeyAndTheFirstOfAKeyWins) {
    Type* type = m_registry.GetType<Layout>();
    const char* names[] = {"zeta", "alpha", "mid", "omega", "beta"};
    for (const char* name : names)
        type->AddField<int>(name, 0);
    const Type::FieldTable& table = type->GetFields();
    ASSERT_EQ(table.size(), 5u);
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].key.GetValue(), table[i].key.GetValue());
    for (const Vant::FieldTableEntry& entry : table)
        EXPECT_EQ(entry.key, FieldHash(entry.field.GetName()));

    // "f38" and "f270" share a key: the second declaration gets the first field back.
    Field& first = type->AddField<int>("f38", 4);
    Field& second = type->AddField<float>("f270", -8);
    EXPECT_EQ(&first, &second);
    EXPECT_STREQ(second.GetName(), "f38");
    EXPECT_EQ(second.GetOffset(), 4);
    EXPECT_EQ(type->FindField("f270"), type->FindField("f38"));
    EXPECT_EQ(type->FindField("f270")->GetType(), m_registry.FindTypeByName("int"));
    EXPECT_EQ(type->FindField("missing"), nullptr);

    // Negative offsets are kept as given; flags chain.
    Field& negative = type->AddField<float>("negative", -16).AddFlags(Vant::FieldFlags::NotSerialized);
    EXPECT_EQ(negative.GetOffset(), -16);
    EXPECT_EQ(type->FindField("negative")->GetFlags(), Vant::FieldFlags::NotSerialized);
    EXPECT_EQ(type->FindField("negative", Vant::ToUint(Vant::MakeTypeHash("negative"))), &negative);
}

TEST_F(Records, BasesChainLookupsTypeTestsAndFlags) {
    Type* base = m_registry.GetType<Base>();
    base->AddField<int>("id", offsetof(Base, id));
    Type* middle = m_registry.GetType<Middle>();
    EXPECT_EQ(middle->AddBase<Base>(), base);
    middle->AddField<float>("speed", offsetof(Middle, speed));
    Type* leaf = m_registry.GetType<Leaf>();
    leaf->AddBase<Middle>();
    leaf->AddField<int>("id", offsetof(Leaf, id));

    EXPECT_TRUE(base->HasFlags(TypeFlags::HasDerived));
    EXPECT_TRUE(middle->HasFlags(TypeFlags::HasDerived));
    EXPECT_FALSE(leaf->HasFlags(TypeFlags::HasDerived));

    // A derived field hides a base field of the same name; base fields are found through it.
    EXPECT_EQ(leaf->FindField("id")->GetOffset(), static_cast<std::int64_t>(offsetof(Leaf, id)));
    EXPECT_EQ(leaf->FindField("speed"), middle->FindField("speed"));
    EXPECT_EQ(base->FindField("speed"), nullptr);

    EXPECT_TRUE(leaf->IsA(base));
    EXPECT_TRUE(leaf->IsA(middle));
    EXPECT_TRUE(leaf->IsA(leaf));
    EXPECT_FALSE(base->IsA(leaf));
    EXPECT_FALSE(leaf->IsA(nullptr));
    EXPECT_TRUE(leaf->IsDerivedFrom(Vant::MakeTypeHash("Base")));
    EXPECT_FALSE(middle->IsDerivedFrom(Vant::MakeTypeHash("Leaf")));
    // A base that is not registered changes nothing.
    EXPECT_EQ(leaf->AddBase(Vant::MakeTypeHash("Unregistered")), nullptr);
    EXPECT_EQ(leaf->GetBase(), middle);
}

TEST_F(Records, CompareFieldsWalksFieldsAndBases) {
    Type* base = m_registry.GetType<Base>();
    base->AddField<int>("id", offsetof(Base, id));
    Type* middle = m_registry.GetType<Middle>();
    middle->AddBase<Base>();
    middle->AddField<float>("speed", offsetof(Middle, speed));

    Middle a{}, b{};
    a.id = b.id = 3;
    a.speed = b.speed = 1.5f;
    EXPECT_EQ(middle->Compare(&a, &b), 0);
    b.id = 4;
    EXPECT_NE(middle->Compare(&a, &b), 0);
    b.id = 3;
    b.speed = 2.0f;
    EXPECT_NE(middle->Compare(&a, &b), 0);

    // Plain values compare bytes; objects without fields compare equal.
    int x = 1, y = 1, z = 2;
    Type* integer = m_registry.GetType<int>();
    EXPECT_EQ(integer->Compare(&x, &y), 0);
    EXPECT_NE(integer->Compare(&x, &z), 0);
    Layout l1{1, 2}, l2{3, 4};
    EXPECT_EQ(m_registry.GetType<Layout>()->Compare(&l1, &l2), 0);
}

struct Holder {
    int* pointer;
    int value;
};

TEST_F(Records, CompareSkipsNullPointerMembers) {
    Type* type = m_registry.GetType<Holder>();
    type->AddField<int*>("pointer", offsetof(Holder, pointer));
    type->AddField<int>("value", offsetof(Holder, value));
    EXPECT_EQ(type->FindField("pointer")->GetPointerKind(), PointerKind::Raw);
    int one = 1, two = 2;
    Holder a{&one, 5}, b{nullptr, 5};
    EXPECT_EQ(type->Compare(&a, &b), 0);
    b.pointer = &two;
    EXPECT_NE(type->Compare(&a, &b), 0);
    b.pointer = &one;
    EXPECT_EQ(type->Compare(&a, &b), 0);
}

struct Empty {};
struct WithVTable {
    virtual ~WithVTable() = default;
};
struct DerivedVTable : WithVTable {
    std::uint64_t value;
};

TEST_F(Records, ValidateLayoutChecksCoverageAndAdvisesReordering) {
    Type* layout = m_registry.GetType<Layout>();
    layout->AddField<std::uint8_t>("small", offsetof(Layout, small));
    EXPECT_FALSE(Vant::TypeUtils::ValidateLayout(*layout, false));

    ::testing::internal::CaptureStdout();
    layout->AddField<std::uint64_t>("big", offsetof(Layout, big));
    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*layout, true));
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Reorder field Layout::big to achive optimal structure size."), std::string::npos) << out;

    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*m_registry.GetType<Empty>(), false));
    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*m_registry.GetType<WithVTable>(), false));

    // The derived class does not count its base's virtual-table pointer again.
    Type* derived = m_registry.GetType<DerivedVTable>();
    derived->AddBase<WithVTable>();
    derived->AddField<std::uint64_t>("value", offsetof(DerivedVTable, value));
    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*derived, false));

    // Exempt and plain types pass unchecked.
    Type* holder = m_registry.GetType<Holder>();
    EXPECT_FALSE(Vant::TypeUtils::ValidateLayout(*holder, false));
    holder->AddFlags(TypeFlags::LayoutExempt);
    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*holder, false));
    EXPECT_TRUE(Vant::TypeUtils::ValidateLayout(*m_registry.GetType<int>(), false));
}

enum class Colour : std::uint8_t { Red = 1, Green = 2, Blue = 4 };
enum Unnamed : int { UnnamedA };

} // namespace

template <> struct Vant::EnumEntries<Colour> {
    static constexpr EnumEntry kEntries[] = {{1, "Red"}, {2, "Green"}, {4, "Blue"}};
};

namespace {

TEST_F(Records, EnumerationsKeepTheirUnderlyingTypeAndEntries) {
    Type* colour = m_registry.GetType<Colour>();
    EXPECT_EQ(colour->GetTraits(), TraitBits::Enumeration | TraitBits::DefaultConstructible);
    EXPECT_EQ(colour->GetFlags(), 0u);
    EXPECT_EQ(colour->GetSize(), 1u);
    const Vant::EnumInfo& info = colour->GetEnumInfo();
    EXPECT_EQ(info.GetUnderlyingType(), m_registry.FindTypeByName("uchar"));
    ASSERT_EQ(info.GetCount(), 3u);
    EXPECT_EQ(info.GetName(2), "Blue");
    EXPECT_EQ(*static_cast<const std::uint8_t*>(info.GetValue(2)), 4);

    const void* green = info.FindValueByName("Green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(*static_cast<const std::uint8_t*>(green), 2);
    EXPECT_EQ(info.FindValueByName("green"), nullptr);
    std::uint8_t four = 4, three = 3;
    EXPECT_EQ(info.FindNameByValue(&four), Vant::UtfStringView("Blue"));
    EXPECT_TRUE(info.FindNameByValue(&three).empty());
    EXPECT_EQ(info.FindNameByValue(&three).data(), nullptr);

    Type* unnamed = m_registry.GetType<Unnamed>();
    EXPECT_EQ(unnamed->GetTraits(), TraitBits::Enumeration | TraitBits::DefaultConstructible);
    EXPECT_EQ(unnamed->GetEnumInfo().GetCount(), 0u);
    EXPECT_EQ(unnamed->GetEnumInfo().GetUnderlyingType(), nullptr);
}

TEST_F(Records, EnumValuesCanBeReplacedThroughTheConverter) {
    Vant::EnumInfo& info = m_registry.GetType<Colour>()->GetEnumInfo();
    Vant::NamedValue entries[] = {{UtfString("red"), Vant::PrimitiveValue(1)},
                                  {UtfString("not a number"), Vant::PrimitiveValue(1.5)},
                                  {UtfString("blue"), Vant::PrimitiveValue(4LL)}};
    info.SetValues(entries, 3);
    ASSERT_EQ(info.GetCount(), 2u);
    EXPECT_EQ(info.GetName(1), "blue");
    EXPECT_EQ(info.FindValueByName("Red"), nullptr);
    EXPECT_EQ(*static_cast<const std::uint8_t*>(info.FindValueByName("blue")), 4);

    Vant::EnumInfo empty;
    EXPECT_THROW(empty.SetValues(entries, 1), std::bad_function_call);
}

TEST_F(Records, MovingARecordTakesItsEnumerationAndFieldsAlong) {
    Type built(m_registry, Vant::TypeTag<Colour>{});
    built.AddField<int>("x", 0);
    Type moved(std::move(built));
    EXPECT_EQ(moved.GetEnumInfo().GetCount(), 3u);
    EXPECT_EQ(built.GetEnumInfo().GetCount(), 0u);
    EXPECT_NE(moved.FindField("x"), nullptr);
    EXPECT_STREQ(moved.GetName(), "Colour");
}

} // namespace
