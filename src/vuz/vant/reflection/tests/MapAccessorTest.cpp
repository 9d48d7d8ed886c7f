#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/DurationNames.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/tests/CursorChecks.h"

namespace Game {

// Ordered and hashed by position alone: two cells with one position and different tags are one key.
struct Cell {
    int x = 0;
    int y = 0;
    Vant::UtfString tag;

    bool operator<(const Cell& other) const { return x != other.x ? x < other.x : y < other.y; }
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const { return static_cast<std::size_t>(cell.x * 31 + cell.y); }
};

struct Cargo {
    float mass = 0;
    Vant::UtfString name;

    bool operator==(const Cargo& other) const { return mass == other.mass && name == other.name; }
};

enum class Lane : unsigned char { Left = 1, Right = 2 };

} // namespace Game

namespace {

using Game::Cargo;
using Game::Cell;
using Vant::ContainerAccessor;
using Vant::Field;
using Vant::PointerKind;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;

template <class K, class V> using Entries = std::vector<std::pair<K, V>>;

// Entries fed to each map kind; the last two share a key, the later value is the one kept.
template <class K, class V> struct Sample;
template <> struct Sample<unsigned, float> {
    static Entries<unsigned, float> Get() { return {{40, 1.5f}, {0xFFFFFFFF, 0}, {12, 9}, {7, -2}, {7, 3.25f}}; }
};
template <> struct Sample<UtfString, UtfString> {
    static Entries<UtfString, UtfString> Get() {
        return {{UtfString("pear"), UtfString("green")},
                {UtfString(""), UtfString("empty key")},
                {UtfString("Apple"), UtfString("a value long enough to leave any inline buffer")},
                {UtfString("fig"), UtfString("")},
                {UtfString("fig"), UtfString("purple")}};
    }
};
template <> struct Sample<Cell, Cargo> {
    static Entries<Cell, Cargo> Get() {
        return {{Cell{2, 1, UtfString("a")}, Cargo{10, UtfString("ore")}},
                {Cell{-4, 0, UtfString("b")}, Cargo{0, UtfString("")}},
                {Cell{2, -1, UtfString("c")}, Cargo{3.5f, UtfString("crystal")}},
                {Cell{9, 9, UtfString("first")}, Cargo{1, UtfString("old")}},
                {Cell{9, 9, UtfString("second")}, Cargo{2, UtfString("new")}}};
    }
};

// Distinct keys for longer maps.
template <class K> K NumberedKey(int i);
template <> unsigned NumberedKey(int i) { return static_cast<unsigned>(i) * 2654435761u; }
template <> UtfString NumberedKey(int i) { return UtfString::Format("key %d", i); }
template <> Cell NumberedKey(int i) { return Cell{i % 5, i, UtfString("numbered")}; }

// A value of a reflected type copied out through its record alone, as an archive would keep it.
class Stored {
public:
    Stored(const Type& type, const void* source)
        : m_type(&type), m_storage(new std::max_align_t[type.GetSize() / sizeof(std::max_align_t) + 1]) {
        type.CopyConstruct(m_storage.get(), source);
    }
    Stored(Stored&&) = default;
    ~Stored() {
        if (m_storage)
            m_type->Destroy(m_storage.get());
    }
    const void* Get() const { return m_storage.get(); }

private:
    const Type* m_type;
    std::unique_ptr<std::max_align_t[]> m_storage;
};

// Replaces the member of an entry with a copy of a stored value, through the member's record.
void Assign(const Field& field, void* entry, const Stored& value) {
    void* member = field.GetValuePtr(entry);
    field.GetType()->Destroy(member);
    field.GetType()->CopyConstruct(member, value.Get());
}

template <class M> class MapAccessorProtocol : public ::testing::Test {
protected:
    using Key = std::remove_const_t<typename M::key_type>;
    using Value = typename M::mapped_type;

    void SetUp() override {
        Vant::RegisterStringTypes(m_registry);
        m_type = m_registry.GetType<M>();
        m_accessor = m_type->GetAccessor();
        ASSERT_NE(m_accessor, nullptr);
        m_entry = m_accessor->GetElementType(nullptr);
        ASSERT_NE(m_entry, nullptr);
        m_key = m_entry->FindField("key");
        m_value = m_entry->FindField("value");
        ASSERT_NE(m_key, nullptr);
        ASSERT_NE(m_value, nullptr);
    }

    static M Direct(const Entries<Key, Value>& entries) {
        M map;
        for (const auto& entry : entries)
            map[entry.first] = entry.second;
        return map;
    }

    // The writer's walk: every entry, through the entry record's two fields.
    std::vector<std::pair<Stored, Stored>> Write(M& map) {
        std::vector<std::pair<Stored, Stored>> out;
        const std::uint64_t size = m_accessor->GetSize(&map);
        for (std::uint64_t i = 0; i < size; ++i) {
            void* entry = m_accessor->GetElement(&map, static_cast<std::int32_t>(i));
            out.emplace_back(Stored(*m_key->GetType(), m_key->GetValuePtr(entry)),
                             Stored(*m_value->GetType(), m_value->GetValuePtr(entry)));
        }
        return out;
    }

    // The reader's protocol.
    void Read(M& map, const std::vector<std::pair<Stored, Stored>>& stored) {
        m_accessor->Clear(&map);
        for (const auto& [key, value] : stored) {
            void* entry = m_accessor->AppendNew(&map, m_entry);
            ASSERT_NE(entry, nullptr);
            Assign(*m_key, entry, key);
            Assign(*m_value, entry, value);
            m_accessor->Insert(&map, entry, m_entry);
        }
    }

    void InsertThroughAccessor(M& map, const std::pair<Key, Value>& pair) {
        void* entry = m_accessor->AppendNew(&map, m_entry);
        *static_cast<Key*>(m_key->GetValuePtr(entry)) = pair.first;
        *static_cast<Value*>(m_value->GetValuePtr(entry)) = pair.second;
        m_accessor->Insert(&map, entry, m_entry);
    }

    static std::vector<std::pair<Key, Value>> InOrder(const M& map) { return {map.begin(), map.end()}; }

    TypeRegistry m_registry;
    Type* m_type = nullptr;
    ContainerAccessor* m_accessor = nullptr;
    Type* m_entry = nullptr;
    const Field* m_key = nullptr;
    const Field* m_value = nullptr;
};

using MapKinds =
    ::testing::Types<Vant::FlatMap<unsigned, float>, Vant::Map<unsigned, float>, Vant::UnorderedMap<unsigned, float>,
                     Vant::FlatMap<UtfString, UtfString>, Vant::Map<UtfString, UtfString>,
                     Vant::UnorderedMap<UtfString, UtfString>, Vant::FlatMap<Cell, Cargo>, Vant::Map<Cell, Cargo>,
                     Vant::UnorderedMap<Cell, Cargo, Game::CellHash>>;
TYPED_TEST_SUITE(MapAccessorProtocol, MapKinds);

template <class K, class V> bool SameEntry(const std::pair<K, V>& a, const std::pair<K, V>& b) {
    return a.first == b.first && a.second == b.second;
}
template <> bool SameEntry(const std::pair<Cell, Cargo>& a, const std::pair<Cell, Cargo>& b) {
    return a.first == b.first && a.first.tag == b.first.tag && a.second == b.second;
}

template <class K, class V> void ExpectSame(const Entries<K, V>& actual, const Entries<K, V>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(SameEntry(actual[i], expected[i])) << "entry " << i;
}

TYPED_TEST(MapAccessorProtocol, RoundTripsThroughTheAccessorAndTheEntryRecordAlone) {
    using Key = typename TestFixture::Key;
    using Value = typename TestFixture::Value;
    TypeParam source = this->Direct(Sample<Key, Value>::Get());
    auto written = this->Write(source);
    ASSERT_EQ(written.size(), source.size());

    // Reading replaces what the map held.
    TypeParam target = this->Direct({Sample<Key, Value>::Get()[1]});
    target[Key()] = Value();
    this->Read(target, written);
    EXPECT_TRUE(target == source);
    if constexpr (requires { typename TypeParam::hasher; }) {
        // A hash map read back need not keep the order it was written in.
        for (const auto& entry : source) {
            auto found = target.find(entry.first);
            ASSERT_NE(found, target.end());
            EXPECT_TRUE(SameEntry(std::pair<Key, Value>(*found), std::pair<Key, Value>(entry)));
        }
    } else {
        ExpectSame(this->InOrder(target), this->InOrder(source));
    }

    // The writer sees the map's own order: ascending keys for the ordered kinds.
    auto again = this->Write(target);
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(*static_cast<const Key*>(again[i].first.Get()) == std::next(target.begin(), i)->first) << i;
}

TYPED_TEST(MapAccessorProtocol, AnEqualKeyKeepsItsEntryAndTakesTheLaterValue) {
    using Key = typename TestFixture::Key;
    using Value = typename TestFixture::Value;
    const auto sample = Sample<Key, Value>::Get();
    const auto& first = sample[sample.size() - 2];
    const auto& second = sample.back();

    TypeParam map;
    this->InsertThroughAccessor(map, first);
    void* entry = this->m_accessor->AppendNew(&map, this->m_entry);
    EXPECT_EQ(this->m_accessor->GetSize(&map), 1u) << "a new entry is not in the map before Insert";
    *static_cast<Key*>(this->m_key->GetValuePtr(entry)) = second.first;
    *static_cast<Value*>(this->m_value->GetValuePtr(entry)) = second.second;
    this->m_accessor->Insert(&map, entry, this->m_entry);

    ASSERT_EQ(this->m_accessor->GetSize(&map), 1u);
    auto* kept = static_cast<std::pair<const Key, Value>*>(this->m_accessor->GetElement(&map, 0));
    EXPECT_TRUE(SameEntry(std::pair<Key, Value>(kept->first, kept->second), {first.first, second.second}));
}

TYPED_TEST(MapAccessorProtocol, IndexesOutsideTheEntriesAreRefusedOrIgnored) {
    using Key = typename TestFixture::Key;
    using Value = typename TestFixture::Value;
    TypeParam map = this->Direct(Sample<Key, Value>::Get());
    const auto size = static_cast<std::int32_t>(map.size());
    void* first = &*map.begin();
    EXPECT_EQ(this->m_accessor->GetElement(&map, 0), first);
    EXPECT_EQ(this->m_accessor->GetElement(&map, -3), first);
    EXPECT_THROW(this->m_accessor->GetElement(&map, size), std::out_of_range);
    TypeParam empty;
    EXPECT_THROW(this->m_accessor->GetElement(&empty, 0), std::out_of_range);
    EXPECT_THROW(this->m_accessor->GetElement(&empty, -1), std::out_of_range);

    const auto before = this->InOrder(map);
    for (std::int32_t index : {size, size + 1, -1})
        this->m_accessor->Erase(&map, index);
    ExpectSame(this->InOrder(map), before);

    // Erase by position, in the order the writer sees.
    auto expected = before;
    expected.erase(expected.begin() + 1);
    this->m_accessor->Erase(&map, 1);
    ExpectSame(this->InOrder(map), expected);

    this->m_accessor->Clear(&map);
    EXPECT_EQ(this->m_accessor->GetSize(&map), 0u);
    this->m_accessor->Clear(&map);
    EXPECT_TRUE(map.empty());
}

TYPED_TEST(MapAccessorProtocol, ACursorGivesWhatGetElementGivesInAnyOrderAndAfterChanges) {
    using Key = typename TestFixture::Key;
    TypeParam a;
    TypeParam b;
    for (int i = 0; i < 14; ++i)
        a[NumberedKey<Key>(i)];
    for (int i = 0; i < 9; ++i)
        b[NumberedKey<Key>(100 + i)];
    CursorChecks::ExpectCursorFollowsChanges(*this->m_accessor, &a, &b);

    // Indexes at or below zero are the first entry, past the entries an error, as for GetElement.
    Vant::ElementCursor cursor;
    const auto size = static_cast<std::int32_t>(a.size());
    EXPECT_NE(cursor.Get(*this->m_accessor, &a, size - 1), nullptr);
    EXPECT_THROW(cursor.Get(*this->m_accessor, &a, size), std::out_of_range);
    EXPECT_EQ(cursor.Get(*this->m_accessor, &a, -3), &*a.begin());
    TypeParam empty;
    EXPECT_THROW(cursor.Get(*this->m_accessor, &empty, 0), std::out_of_range);
}

TYPED_TEST(MapAccessorProtocol, RecordDescribesAnEntryOfKeyAndValue) {
    using Key = typename TestFixture::Key;
    using Value = typename TestFixture::Value;
    constexpr bool kHash = requires { typename TypeParam::hasher; };
    EXPECT_EQ(this->m_accessor->IsHashMap(), kHash);
    EXPECT_FALSE(this->m_accessor->IsVariant());
    EXPECT_EQ(this->m_accessor->GetHoldingKind(nullptr), PointerKind::None);
    EXPECT_FALSE(this->m_accessor->GetElementFlag());
    EXPECT_EQ(this->m_accessor->GetVersion(), 0u);
    EXPECT_EQ(this->m_type->GetFlags(), Vant::TypeFlags::Composite);
    EXPECT_EQ(this->m_type->GetTraits(), Vant::TraitBits::DefaultConstructible);
    EXPECT_EQ(this->m_type->GetCustomSerializer(), nullptr);
    EXPECT_EQ(this->m_type->GetAlignment(), 8u);

    EXPECT_EQ(this->m_entry, this->m_registry.FindType(Vant::TypeHashOf<Vant::map_pair_type_registrar<Key, Value>>()));
    EXPECT_EQ(this->m_entry->GetSize(), sizeof(std::pair<Key, Value>));
    EXPECT_EQ(this->m_entry->GetAlignment(), 1u);
    EXPECT_EQ(this->m_entry->GetAccessor(), nullptr);
    EXPECT_EQ(this->m_entry->GetFields().size(), 2u);
    EXPECT_EQ(this->m_key->GetType(), this->m_registry.template GetType<Key>());
    EXPECT_EQ(this->m_value->GetType(), this->m_registry.template GetType<Value>());
    EXPECT_EQ(this->m_key->GetOffset(), 0);
    std::pair<Key, Value> probe;
    EXPECT_EQ(static_cast<char*>(this->m_value->GetValuePtr(&probe)), reinterpret_cast<char*>(&probe.second));

    int calls = 0;
    Vant::ElementTypeVisitor visitor{[](void* context, Type*) { return ++*static_cast<int*>(context) > 0; }, &calls};
    EXPECT_TRUE(this->m_accessor->ForEachElementType(visitor));
    EXPECT_EQ(calls, 1);

    // An entry handed out and never inserted is the caller's to release, through the record.
    TypeParam map;
    void* entry = this->m_accessor->AppendNew(&map, this->m_entry);
    EXPECT_TRUE(map.empty());
    this->m_entry->Destroy(entry);
    Vant::GlobalOperatorDelete(entry);
}

TEST(MapAccessor, AClearedHashMapKeepsItsBucketsForTheNextFill) {
    TypeRegistry registry;
    using M = Vant::UnorderedMap<unsigned, float>;
    ContainerAccessor* accessor = registry.GetType<M>()->GetAccessor();
    M map;
    for (unsigned i = 0; i < 100; ++i)
        map[i] = static_cast<float>(i);
    const std::size_t buckets = map.bucket_count();
    accessor->Clear(&map);
    EXPECT_EQ(accessor->GetSize(&map), 0u);
    EXPECT_EQ(map.bucket_count(), buckets);
    void* entry = accessor->AppendNew(&map, nullptr);
    static_cast<std::pair<unsigned, float>*>(entry)->first = 5;
    accessor->Insert(&map, entry, nullptr);
    EXPECT_EQ(map.bucket_count(), buckets);
    EXPECT_EQ(map.count(5), 1u);
}

TEST(MapRecords, KindsOverTheSameKeyAndValueShareOneEntryRecord) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);

    // Straight from its own builder, before a map completes it.
    Type* early = registry.GetType<Vant::map_pair_type_registrar<int, UtfString>>();
    EXPECT_STREQ(early->GetName(), "Pair_int_String");
    EXPECT_EQ(early->GetSize(), 1u);
    EXPECT_EQ(early->GetAlignment(), 1u);
    EXPECT_TRUE(early->GetFields().empty());
    EXPECT_EQ(early->GetFlags(), Vant::TypeFlags::Composite);

    struct Row {
        Type* map;
        const char* name;
        const char* entry;
        bool hash;
    };
    const Row rows[] = {
        {registry.GetType<Vant::FlatMap<UtfString, UtfString>>(), "FlatMap_StringString", "Pair_String_String", false},
        {registry.GetType<Vant::Map<UtfString, UtfString>>(), "Map_StringString", "Pair_String_String", false},
        {registry.GetType<Vant::UnorderedMap<UtfString, UtfString>>(), "UnorderedMap_StringString",
         "Pair_String_String", true},
        {registry.GetType<Vant::Map<int, UtfString>>(), "Map_intString", "Pair_int_String", false},
        {registry.GetType<Vant::UnorderedMap<int, UtfString>>(), "UnorderedMap_intString", "Pair_int_String", true},
        {registry.GetType<Vant::FlatMap<unsigned, UtfString>>(), "FlatMap_uintString", "Pair_uint_String", false},
        {registry.GetType<Vant::FlatMap<Vant::IdString, float>>(), "FlatMap_IdStringfloat", "Pair_IdString_float",
         false},
        {registry.GetType<Vant::FlatMap<Vant::StringHash, std::uint64_t>>(), "FlatMap_StringHashuint64",
         "Pair_StringHash_uint64", false},
        {registry.GetType<Vant::UnorderedMap<Vant::StringHash, std::chrono::microseconds>>(),
         "UnorderedMap_StringHashint64", "Pair_StringHash_int64", true},
        {registry.GetType<Vant::Map<unsigned, unsigned>>(), "Map_uintuint", "Pair_uint_uint", false},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(row.map->GetName(), row.name);
        Type* entry = row.map->GetAccessor()->GetElementType(nullptr);
        EXPECT_STREQ(entry->GetName(), row.entry) << row.name;
        EXPECT_EQ(entry, registry.FindTypeByName(row.entry)) << row.name;
        EXPECT_EQ(entry->GetFields().size(), 2u) << row.name;
        EXPECT_EQ(row.map->GetAccessor()->IsHashMap(), row.hash) << row.name;
    }
    EXPECT_EQ(Vant::ToUint(rows[0].map->GetHash()), 0xAAAA75DDu);
    EXPECT_EQ(Vant::ToUint(registry.FindTypeByName("Pair_String_String")->GetHash()), 0xE6F43F95u);
    EXPECT_EQ(early->GetSize(), (sizeof(std::pair<int, UtfString>)));
    // A duration value is described by the primitive of its count.
    EXPECT_EQ(registry.FindTypeByName("Pair_StringHash_int64")->FindField("value")->GetType(),
              registry.FindTypeByName("int64"));
}

TEST(MapRecords, EntryFieldsFollowHowTheMapHoldsItsKeysAndValues) {
    TypeRegistry registry;
    struct Row {
        Type* map;
        const char* entry;
        const char* keyType;
        const char* valueType;
        PointerKind valueKind;
        bool serialized;
    };
    const Row rows[] = {
        {registry.GetType<Vant::FlatMap<unsigned, Vant::SharedPtr<Cargo>>>(), "Pair_uint_Cargo2", "uint", "Cargo",
         PointerKind::Shared, true},
        {registry.GetType<Vant::Map<int, Vant::UniquePtr<Cargo>>>(), "Pair_int_Cargo4", "int", "Cargo",
         PointerKind::Unique, true},
        // A plain pointer is left out of files; an enumeration key is its underlying integer.
        {registry.GetType<Vant::FlatMap<Game::Lane, Cargo*>>(), "Pair_Lane_Cargo1", "uchar", "Cargo", PointerKind::Raw,
         false},
        {registry.GetType<Vant::UnorderedMap<Vant::TypeHash, Vant::Vector<Vant::IdString>>>(),
         "Pair_TypeHash_Vector_IdString", "uint", "Vector_IdString", PointerKind::None, true},
    };
    for (const Row& row : rows) {
        Type* entry = row.map->GetAccessor()->GetElementType(nullptr);
        EXPECT_STREQ(entry->GetName(), row.entry);
        const Field* key = entry->FindField("key");
        const Field* value = entry->FindField("value");
        ASSERT_NE(key, nullptr) << row.entry;
        ASSERT_NE(value, nullptr) << row.entry;
        EXPECT_STREQ(key->GetType()->GetName(), row.keyType) << row.entry;
        EXPECT_EQ(key->GetPointerKind(), PointerKind::None) << row.entry;
        EXPECT_STREQ(value->GetType()->GetName(), row.valueType) << row.entry;
        EXPECT_EQ(value->GetPointerKind(), row.valueKind) << row.entry;
        EXPECT_EQ((value->GetFlags() & Vant::FieldFlags::NotSerialized) == 0, row.serialized) << row.entry;
    }
    for (const char* suffixed : {"Cargo1", "Cargo2", "Cargo4"})
        EXPECT_EQ(registry.FindTypeByName(suffixed), nullptr) << suffixed;

    // Values held through an owning pointer move into the map.
    Vant::Map<int, Vant::UniquePtr<Cargo>> owned;
    ContainerAccessor* accessor = rows[1].map->GetAccessor();
    auto* entry = static_cast<std::pair<int, Vant::UniquePtr<Cargo>>*>(accessor->AppendNew(&owned, nullptr));
    entry->first = 3;
    entry->second = Vant::MakeUnique<Cargo>(Vant::GetAllocatorCore(), Cargo{4, UtfString("moved in")});
    accessor->Insert(&owned, entry, nullptr);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned.at(3)->name, UtfString("moved in"));
}

TEST(MapRecords, NestedMapsFileTheirInnerRecordsFirst) {
    TypeRegistry registry;
    const std::size_t primitives = registry.GetTypeCount();
    using Inner = Vant::UnorderedMap<Vant::StringHash, Vant::Vector<int>>;
    using Outer = Vant::UnorderedMap<Vant::StringHash, Inner>;
    Type* outer = registry.GetType<Outer>();
    EXPECT_STREQ(outer->GetName(), "UnorderedMap_StringHashUnorderedMap_StringHashVector_int");
    // StringHash, Vector_int, the two entry records, the inner map and the outer one.
    EXPECT_EQ(registry.GetTypeCount(), primitives + 6);
    Type* inner = registry.FindTypeByName("UnorderedMap_StringHashVector_int");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->GetAccessor()->GetElementType(nullptr)->FindField("value")->GetType(), inner);
    EXPECT_STREQ(inner->GetAccessor()->GetElementType(nullptr)->GetName(), "Pair_StringHash_Vector_int");

    // A nested value is reached entry by entry.
    Outer value;
    value[Vant::StringHash(7u)][Vant::StringHash(9u)] = Vant::Vector<int>{1, 2, 3};
    void* outerEntry = outer->GetAccessor()->GetElement(&value, 0);
    void* innerMap = outer->GetAccessor()->GetElementType(nullptr)->FindField("value")->GetValuePtr(outerEntry);
    void* innerEntry = inner->GetAccessor()->GetElement(innerMap, 0);
    const Field* vector = inner->GetAccessor()->GetElementType(nullptr)->FindField("value");
    EXPECT_EQ(vector->GetType()->GetAccessor()->GetSize(vector->GetValuePtr(innerEntry)), 3u);
}

} // namespace
