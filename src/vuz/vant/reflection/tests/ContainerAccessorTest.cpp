#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/tests/CursorChecks.h"

namespace Game {

// Ordered and hashed by id alone, so two crates with one id and different labels are "equal".
struct Crate {
    int id = 7;
    Vant::UtfString label;

    bool operator<(const Crate& other) const { return id < other.id; }
    bool operator==(const Crate& other) const { return id == other.id; }
};

struct CrateHash {
    std::size_t operator()(const Crate& crate) const { return static_cast<std::size_t>(crate.id); }
};

} // namespace Game

namespace {

using Game::Crate;
using Vant::ContainerAccessor;
using Vant::PointerKind;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;

// Values fed to every container, duplicates included; sets keep the first of equal ones.
template <class T> std::vector<T> Values();
template <> std::vector<int> Values() { return {5, -2, 5, 9, 0, 3}; }
template <> std::vector<UtfString> Values() {
    return {UtfString("pear"), UtfString("Apple"), UtfString("pear"), UtfString("a long label past any inline buffer"),
            UtfString("")};
}
template <> std::vector<Crate> Values() {
    return {Crate{3, UtfString("first three")}, Crate{1, UtfString("one")}, Crate{3, UtfString("second three")},
            Crate{8, UtfString("eight")}};
}

// Distinct values for longer containers.
template <class T> T Numbered(int i);
template <> int Numbered(int i) { return i * 5 - 20; }
template <> UtfString Numbered(int i) { return UtfString::Format("element %d, past any inline buffer", i); }
template <> Crate Numbered(int i) { return Crate{i, UtfString::Format("crate %d", i)}; }

template <class C> std::vector<typename C::value_type> Elements(const C& c) { return {c.begin(), c.end()}; }

template <class T> bool SameElement(const T& a, const T& b) { return a == b; }
template <> bool SameElement(const Crate& a, const Crate& b) { return a.id == b.id && a.label == b.label; }

template <class T> void ExpectSame(const std::vector<T>& actual, const std::vector<T>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(SameElement(actual[i], expected[i])) << "element " << i;
}

template <class C> class ContainerAccessorProtocol : public ::testing::Test {
protected:
    using T = typename C::value_type;

    void SetUp() override {
        Vant::RegisterStringTypes(m_registry);
        m_type = m_registry.GetType<C>();
        ASSERT_NE(m_type, nullptr);
        m_accessor = m_type->GetAccessor();
        ASSERT_NE(m_accessor, nullptr);
    }

    // The reader's protocol, with each element filled through the element type's record only.
    void Read(C& container, const std::vector<T>& values) {
        Type* element = m_accessor->GetElementType(nullptr);
        m_accessor->Clear(&container);
        for (const T& value : values) {
            void* slot = m_accessor->AppendNew(&container, element);
            ASSERT_NE(slot, nullptr);
            element->Destroy(slot);
            element->CopyConstruct(slot, &value);
            m_accessor->Insert(&container, slot, element);
        }
    }

    // The writer's protocol.
    std::vector<T> Write(C& container) {
        std::vector<T> out;
        std::uint64_t size = m_accessor->GetSize(&container);
        for (std::uint64_t i = 0; i < size; ++i)
            out.push_back(*static_cast<T*>(m_accessor->GetElement(&container, static_cast<std::int32_t>(i))));
        return out;
    }

    static C Direct(const std::vector<T>& values) {
        C c;
        for (const T& value : values)
            c.insert(c.end(), value);
        return c;
    }

    TypeRegistry m_registry;
    Type* m_type = nullptr;
    ContainerAccessor* m_accessor = nullptr;
};

using Kinds =
    ::testing::Types<Vant::Vector<int>, Vant::Vector<UtfString>, Vant::Vector<Crate>, Vant::SmallVector<int, 2>,
                     Vant::SmallVector<UtfString, 4>, Vant::SmallVector<Crate, 1>, Vant::Deque<int>,
                     Vant::Deque<UtfString>, Vant::Deque<Crate>, Vant::List<int>, Vant::List<UtfString>,
                     Vant::List<Crate>, Vant::Set<int>, Vant::Set<UtfString>, Vant::Set<Crate>, Vant::FlatSet<int>,
                     Vant::FlatSet<UtfString>, Vant::FlatSet<Crate>, Vant::UnorderedSet<int>,
                     Vant::UnorderedSet<UtfString>, Vant::UnorderedSet<Crate, Game::CrateHash>>;
TYPED_TEST_SUITE(ContainerAccessorProtocol, Kinds);

TYPED_TEST(ContainerAccessorProtocol, RecordDescribesTheElementInPlace) {
    using T = typename TypeParam::value_type;
    EXPECT_EQ(this->m_accessor->GetElementType(nullptr), this->m_registry.template GetType<T>());
    EXPECT_EQ(this->m_accessor->GetHoldingKind(nullptr), PointerKind::None);
    EXPECT_FALSE(this->m_accessor->GetElementFlag());
    EXPECT_FALSE(this->m_accessor->IsHashMap());
    EXPECT_FALSE(this->m_accessor->IsVariant());
    EXPECT_EQ(this->m_accessor->GetVersion(), 0u);
    EXPECT_EQ(this->m_type->GetVersion(), 0u);
    EXPECT_EQ(this->m_type->GetFlags(), Vant::TypeFlags::Composite);
    EXPECT_EQ(this->m_type->GetTraits(), Vant::TraitBits::DefaultConstructible);
    EXPECT_EQ(this->m_type->GetCustomSerializer(), nullptr);
    EXPECT_EQ(this->m_type->GetAlignment(), 8u);

    int calls = 0;
    struct Seen {
        int* calls;
        Type* type;
    } seen{&calls, nullptr};
    Vant::ElementTypeVisitor visitor{[](void* context, Type* type) {
                                         auto* s = static_cast<Seen*>(context);
                                         ++*s->calls;
                                         s->type = type;
                                         return true;
                                     },
                                     &seen};
    EXPECT_TRUE(this->m_accessor->ForEachElementType(visitor));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.type, this->m_accessor->GetElementType(nullptr));
}

TYPED_TEST(ContainerAccessorProtocol, ReadWriteEraseAndClearMatchDirectOperations) {
    using T = typename TypeParam::value_type;
    const std::vector<T> values = Values<T>();

    // Reading replaces what the container held.
    TypeParam viaAccessor = this->Direct({values.back()});
    this->Read(viaAccessor, values);
    TypeParam direct = this->Direct(values);
    ExpectSame(this->Write(viaAccessor), Elements(direct));
    ExpectSame(Elements(viaAccessor), Elements(direct));

    // One element: index 0 is that element.
    TypeParam single = this->Direct({values.front()});
    EXPECT_TRUE(SameElement(*static_cast<T*>(this->m_accessor->GetElement(&single, 0)), values.front()));

    // Erase at the size changes nothing; then the last, the first and a middle one.
    const auto size = static_cast<std::int32_t>(direct.size());
    this->m_accessor->Erase(&viaAccessor, size);
    ExpectSame(Elements(viaAccessor), Elements(direct));
    for (std::int32_t index : {size - 1, 0, 1}) {
        this->m_accessor->Erase(&viaAccessor, index);
        if (static_cast<std::size_t>(index) < direct.size()) {
            auto it = direct.begin();
            std::advance(it, index);
            direct.erase(it);
        }
        ExpectSame(this->Write(viaAccessor), Elements(direct));
    }

    this->m_accessor->Clear(&viaAccessor);
    EXPECT_EQ(this->m_accessor->GetSize(&viaAccessor), 0u);
    EXPECT_TRUE(viaAccessor.empty());
    this->m_accessor->Clear(&viaAccessor);
    EXPECT_EQ(this->m_accessor->GetSize(&viaAccessor), 0u);

    // Refilled after clearing (reused buckets, kept storage).
    this->Read(viaAccessor, values);
    ExpectSame(this->Write(viaAccessor), Elements(this->Direct(values)));
}

TYPED_TEST(ContainerAccessorProtocol, IndexesOutsideTheElementsAreRefused) {
    using T = typename TypeParam::value_type;
    TypeParam c = this->Direct(Values<T>());
    const auto size = static_cast<std::int32_t>(c.size());
    EXPECT_THROW(this->m_accessor->GetElement(&c, size), std::out_of_range);
    EXPECT_THROW(this->m_accessor->GetElement(&c, -1), std::out_of_range);
    this->m_accessor->Erase(&c, -1);
    this->m_accessor->Erase(&c, size + 1);
    EXPECT_EQ(c.size(), static_cast<std::size_t>(size));
}

TYPED_TEST(ContainerAccessorProtocol, ACursorGivesWhatGetElementGivesInAnyOrderAndAfterChanges) {
    using T = typename TypeParam::value_type;
    TypeParam a;
    TypeParam b;
    for (int i = 0; i < 13; ++i)
        a.insert(a.end(), Numbered<T>(i));
    for (int i = 0; i < 9; ++i)
        b.insert(b.end(), Numbered<T>(100 + i));
    CursorChecks::ExpectCursorFollowsChanges(*this->m_accessor, &a, &b);

    // Outside the elements, also right after a step that kept them, it throws as GetElement does.
    Vant::ElementCursor cursor;
    const auto size = static_cast<std::int32_t>(a.size());
    EXPECT_NE(cursor.Get(*this->m_accessor, &a, size - 1), nullptr);
    EXPECT_THROW(cursor.Get(*this->m_accessor, &a, size), std::out_of_range);
    EXPECT_THROW(cursor.Get(*this->m_accessor, &a, -1), std::out_of_range);

    // A change made directly is the caller's to announce.
    a.clear();
    a.insert(a.end(), Numbered<T>(50));
    cursor.Reset();
    EXPECT_TRUE(SameElement(*static_cast<T*>(cursor.Get(*this->m_accessor, &a, 0)), Numbered<T>(50)));
}

// Sequences take the new element at once; sets only when it is handed back.
template <class C> constexpr bool kIsSet = requires(const C& c) { c.count(typename C::value_type()); };

TYPED_TEST(ContainerAccessorProtocol, AppendNewGivesADefaultElement) {
    using T = typename TypeParam::value_type;
    TypeParam c = this->Direct(Values<T>());
    const std::size_t before = c.size();
    void* slot = this->m_accessor->AppendNew(&c, nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(SameElement(*static_cast<T*>(slot), T()));
    if constexpr (kIsSet<TypeParam>) {
        EXPECT_EQ(c.size(), before);
        this->m_accessor->Insert(&c, slot, nullptr);
        std::vector<T> withDefault = Values<T>();
        withDefault.push_back(T());
        ExpectSame(Elements(c), Elements(this->Direct(withDefault)));
    } else {
        EXPECT_EQ(c.size(), before + 1);
        EXPECT_EQ(slot, this->m_accessor->GetElement(&c, static_cast<std::int32_t>(before)));
        this->m_accessor->Insert(&c, slot, nullptr);
        EXPECT_EQ(c.size(), before + 1);
    }
}

TEST(SetAccessors, EqualElementsKeepTheOneFiledFirst) {
    TypeRegistry registry;
    auto check = [&](auto container) {
        using C = decltype(container);
        ContainerAccessor* accessor = registry.GetType<C>()->GetAccessor();
        for (const char* label : {"kept", "dropped"}) {
            void* slot = accessor->AppendNew(&container, nullptr);
            static_cast<Crate*>(slot)->id = 4;
            static_cast<Crate*>(slot)->label = UtfString(label);
            accessor->Insert(&container, slot, nullptr);
        }
        ASSERT_EQ(accessor->GetSize(&container), 1u);
        EXPECT_EQ(static_cast<Crate*>(accessor->GetElement(&container, 0))->label, UtfString("kept"));
    };
    check(Vant::Set<Crate>());
    check(Vant::FlatSet<Crate>());
    check(Vant::UnorderedSet<Crate, Game::CrateHash>());
}

TEST(SetAccessors, StringSetsWriteInBytewiseOrder) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    Vant::Set<UtfString> set{UtfString("b"), UtfString("ab"), UtfString("a"), UtfString("B")};
    ContainerAccessor* accessor = registry.GetType<Vant::Set<UtfString>>()->GetAccessor();
    const char* expected[] = {"B", "a", "ab", "b"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*static_cast<UtfString*>(accessor->GetElement(&set, i)), UtfString(expected[i]));
}

TEST(VectorAccessor, GrowsByTheVectorsOwnRule) {
    TypeRegistry registry;
    ContainerAccessor* accessor = registry.GetType<Vant::Vector<int>>()->GetAccessor();

    Vant::Vector<int> empty;
    ASSERT_EQ(empty.capacity(), 0u);
    accessor->AppendNew(&empty, nullptr);
    EXPECT_EQ(empty.capacity(), 1u);

    Vant::Vector<int> full;
    full.reserve(5);
    for (int i = 1; i <= 5; ++i)
        full.push_back(i * 10);
    ASSERT_EQ(full.capacity(), 5u);
    int* added = static_cast<int*>(accessor->AppendNew(&full, nullptr));
    EXPECT_EQ(full.capacity(), 8u);
    EXPECT_EQ(added, &full[5]);
    EXPECT_EQ(*added, 0);
    EXPECT_EQ(full[4], 50);

    try {
        accessor->GetElement(&full, 6);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "vector::at out of range");
    }
    EXPECT_EQ(accessor->GetElement(&full, 5), added);
}

TEST(VectorAccessor, ErasesOneStringAndKeepsTheOrder) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    ContainerAccessor* accessor = registry.GetType<Vant::Vector<UtfString>>()->GetAccessor();
    Vant::Vector<UtfString> names{UtfString("one"), UtfString("two"), UtfString("three")};
    accessor->Erase(&names, 3);
    EXPECT_EQ(names.size(), 3u);
    accessor->Erase(&names, 0);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], UtfString("two"));
    EXPECT_EQ(names[1], UtfString("three"));
    const std::size_t capacity = names.capacity();
    accessor->Clear(&names);
    EXPECT_EQ(accessor->GetSize(&names), 0u);
    EXPECT_EQ(names.capacity(), capacity);
}

TEST(SmallVectorAccessor, LeavesTheInlineBufferWhenFullAndKeepsTheHeapOne) {
    TypeRegistry registry;
    Type* type = registry.GetType<Vant::SmallVector<unsigned, 4>>();
    EXPECT_STREQ(type->GetName(), "SmallVector_4uint");
    ContainerAccessor* accessor = type->GetAccessor();
    Vant::SmallVector<unsigned, 4> values{1, 2, 3, 4};
    const unsigned* inlineBuffer = values.data();
    auto* fifth = static_cast<unsigned*>(accessor->AppendNew(&values, nullptr));
    const unsigned* heapBuffer = values.data();
    EXPECT_NE(heapBuffer, inlineBuffer);
    EXPECT_EQ(values.capacity(), 9u);
    EXPECT_EQ(*fifth, 0u);
    EXPECT_EQ(values[3], 4u);
    accessor->Clear(&values);
    EXPECT_EQ(accessor->GetSize(&values), 0u);
    EXPECT_EQ(values.data(), heapBuffer);
    EXPECT_EQ(values.capacity(), 9u);
}

TEST(VectorAccessor, PointerElementsUseThePointeeRecordAndAHoldingKind) {
    TypeRegistry registry;
    struct Row {
        Type* type;
        const char* name;
        PointerKind kind;
    };
    const Row rows[] = {
        {registry.GetType<Vant::Vector<Crate*>>(), "Vector_Crate1", PointerKind::Raw},
        {registry.GetType<Vant::Vector<Vant::SharedPtr<Crate>>>(), "Vector_Crate2", PointerKind::Shared},
        {registry.GetType<Vant::Vector<Vant::UniquePtr<Crate>>>(), "Vector_Crate4", PointerKind::Unique},
        {registry.GetType<Vant::Vector<Crate>>(), "Vector_Crate", PointerKind::None},
    };
    Type* crate = registry.FindTypeByName("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(registry.FindTypeByName("Crate1"), nullptr);
    for (const Row& row : rows) {
        EXPECT_STREQ(row.type->GetName(), row.name);
        EXPECT_EQ(row.type->GetAccessor()->GetElementType(nullptr), crate) << row.name;
        EXPECT_EQ(row.type->GetAccessor()->GetHoldingKind(nullptr), row.kind) << row.name;
    }

    Vant::Vector<Crate*> raw;
    EXPECT_EQ(*static_cast<Crate**>(rows[0].type->GetAccessor()->AppendNew(&raw, nullptr)), nullptr);
    Vant::Vector<Vant::SharedPtr<Crate>> shared;
    EXPECT_FALSE(*static_cast<Vant::SharedPtr<Crate>*>(rows[1].type->GetAccessor()->AppendNew(&shared, nullptr)));
}

TEST(VectorAccessorDeathTest, ACopyOfAVectorOfOwningPointersIsRefused) {
    TypeRegistry registry;
    Type* type = registry.GetType<Vant::Vector<Vant::UniquePtr<Crate>>>();
    Vant::Vector<Vant::UniquePtr<Crate>> owned;
    alignas(Vant::Vector<Vant::UniquePtr<Crate>>) unsigned char copy[sizeof(owned)];
    // The developer box shows the text on standard error.
    EXPECT_DEATH(type->CopyConstruct(copy, &owned), "type: `Vector_Crate4` is not COPY constructible");
}

TEST(ContainerRecords, FileTheirElementTypesFirst) {
    TypeRegistry registry;
    const std::size_t primitives = registry.GetTypeCount();
    Type* nested = registry.GetType<Vant::Vector<Vant::Vector<Vant::StringHash>>>();
    EXPECT_EQ(registry.GetTypeCount(), primitives + 3);
    Type* inner = registry.FindTypeByName("Vector_StringHash");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(nested->GetAccessor()->GetElementType(nullptr), inner);
    EXPECT_EQ(inner->GetAccessor()->GetElementType(nullptr), registry.FindTypeByName("StringHash"));
    EXPECT_STREQ(nested->GetName(), "Vector_Vector_StringHash");

    // The byte vector's serializer slot stays open for the byte-block serializer.
    EXPECT_NE(registry.GetType<Vant::Vector<unsigned char>>()->GetAccessor(), nullptr);
}

TEST(DequeAccessor, ClearsADequeThatNeverHeldAnythingAndRefillsIt) {
    TypeRegistry registry;
    ContainerAccessor* accessor = registry.GetType<Vant::Deque<UtfString>>()->GetAccessor();
    Vant::Deque<UtfString> fresh;
    accessor->Clear(&fresh);
    EXPECT_TRUE(fresh.empty());
    *static_cast<UtfString*>(accessor->AppendNew(&fresh, nullptr)) = "kept";
    ASSERT_EQ(accessor->GetSize(&fresh), 1u);
    EXPECT_EQ(fresh.front(), "kept");
}

} // namespace
