#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/EcsArchive.h"
#include "engine/vant/entity/EcsContext.h"
#include "engine/vant/entity/SingletonSet.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace EcsContextTest {

using Vant::EcsContext;
using Vant::MemoryStream;
using Vant::Serializer;
using Vant::SingletonSet;
using Vant::Type;
using Vant::TypeHash;
using Vant::TypeInstanceHolder;

// A singleton that counts its live instances.
struct Gauge {
    static inline int live = 0;
    Gauge() { ++live; }
    Gauge(const Gauge& other) : level(other.level) { ++live; }
    ~Gauge() { --live; }
    int level = 0;
};
struct Setting {
    float value = 0;
};

std::string TextOfStream(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

class EcsStoreTypes : public ::testing::Test {
protected:
    void SetUp() override {
        Gauge::live = 0;
        registry.GetType<Gauge>()->AddField<int>("level", 0);
        registry.GetType<Setting>()->AddField<float>("value", 0);
        Vant::RegisterEcsContextType(registry);
        holderType = registry.FindTypeByName("TypeInstanceHolder");
        setType = registry.FindTypeByName("UnorderedSet_TypeInstanceHolder");
        contextType = registry.FindTypeByName("EcsContext");
        ASSERT_NE(holderType, nullptr);
        ASSERT_NE(setType, nullptr);
        ASSERT_NE(contextType, nullptr);
    }

    // A holder of a new value of T.
    template <class T> TypeInstanceHolder Hold() { return TypeInstanceHolder(*registry.GetType<T>()); }
    template <class T> static T& ValueOf(const TypeInstanceHolder& holder) {
        return *static_cast<T*>(holder.GetData());
    }

    // The instance of type T in the set, or null.
    template <class T> T* Find(SingletonSet& set) {
        TypeInstanceHolder probe;
        probe.Adopt(*registry.GetType<T>(), nullptr);
        auto found = set.find(probe);
        return found == set.end() ? nullptr : static_cast<T*>(found->GetData());
    }

    EcsContext TwoSingletons(int level, float value) {
        EcsContext context;
        TypeInstanceHolder gauge = Hold<Gauge>();
        ValueOf<Gauge>(gauge).level = level;
        TypeInstanceHolder setting = Hold<Setting>();
        ValueOf<Setting>(setting).value = value;
        context.variable_set.insert(std::move(gauge));
        context.variable_set.insert(std::move(setting));
        return context;
    }

    Vant::TypeRegistry registry;
    const Type* holderType = nullptr;
    const Type* setType = nullptr;
    const Type* contextType = nullptr;
};

TEST_F(EcsStoreTypes, NamesHashesAndShapes) {
    EXPECT_EQ(Vant::ToUint(holderType->GetHash()), 0xF4B6C6B0u);
    EXPECT_EQ(Vant::ToUint(contextType->GetHash()), 0x57FAB0E9u);
    ASSERT_NE(setType->GetAccessor(), nullptr);
    EXPECT_EQ(setType->GetAccessor()->GetElementType(nullptr), holderType);
    const Vant::Field* field = contextType->FindField("variable_set");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetType(), setType);
    EXPECT_EQ(field->GetOffset(), 0) << "at the start of the object";
    EXPECT_EQ(contextType->GetFields().size(), 1u);
    EXPECT_STREQ(registry.GetType<Vant::FlatSet<TypeHash>>()->GetName(), "FlatSet_TypeHash");
    EXPECT_STREQ(registry.GetType<Vant::Vector<TypeHash>>()->GetName(), "Vector_TypeHash");

    // Program start queues the registrations of the store's types under their hashes.
    bool holder = false, context = false, store = false;
    for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
        holder =
            holder || (entry.hash == holderType->GetHash() && entry.function == &Vant::RegisterTypeInstanceHolderType);
        context = context || (entry.hash == contextType->GetHash() && entry.function == &Vant::RegisterEcsContextType);
        store = store || (entry.hash == Vant::MakeTypeHash("Ecs") && entry.function == &Vant::RegisterEcsType);
    }
    EXPECT_TRUE(holder);
    EXPECT_TRUE(context);
    EXPECT_TRUE(store);
}

// Elements are read into a new holder apart from the set and handed to insert, which keeps the
// instance the set holds and releases the one handed in.
TEST_F(EcsStoreTypes, TheSetAccessorKeepsOneInstancePerType) {
    Vant::ContainerAccessor& accessor = *setType->GetAccessor();
    SingletonSet set;
    auto* fresh = static_cast<TypeInstanceHolder*>(accessor.AppendNew(&set, holderType));
    EXPECT_EQ(fresh->GetTypeHash(), TypeInstanceHolder::kEmptyHash);
    EXPECT_TRUE(fresh->IsEmpty());
    holderType->Destroy(fresh);
    Vant::GlobalOperatorDelete(fresh);

    auto* first = static_cast<TypeInstanceHolder*>(accessor.AppendNew(&set, holderType));
    *first = Hold<Gauge>();
    ValueOf<Gauge>(*first).level = 4;
    accessor.Insert(&set, first, holderType);
    auto* second = static_cast<TypeInstanceHolder*>(accessor.AppendNew(&set, holderType));
    *second = Hold<Gauge>();
    ValueOf<Gauge>(*second).level = 9;
    accessor.Insert(&set, second, holderType);
    ASSERT_EQ(accessor.GetSize(&set), 1u);
    EXPECT_EQ(Find<Gauge>(set)->level, 4) << "the instance held stays";
    EXPECT_EQ(Gauge::live, 1) << "the one handed in is gone";

    auto* setting = static_cast<TypeInstanceHolder*>(accessor.AppendNew(&set, holderType));
    *setting = Hold<Setting>();
    accessor.Insert(&set, setting, holderType);
    EXPECT_EQ(accessor.GetSize(&set), 2u);
    accessor.Clear(&set);
    EXPECT_EQ(accessor.GetSize(&set), 0u);
    EXPECT_EQ(Gauge::live, 0);

    set.insert(Hold<Gauge>());
    EXPECT_EQ(Gauge::live, 1);
    accessor.Erase(&set, 0);
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(Gauge::live, 0);
}

TEST_F(EcsStoreTypes, AMovedFromHolderKeepsItsHashAndOwnsNothing) {
    TypeInstanceHolder source = Hold<Gauge>();
    ValueOf<Gauge>(source).level = 2;
    alignas(TypeInstanceHolder) unsigned char storage[sizeof(TypeInstanceHolder)];
    holderType->MoveConstruct(storage, &source);
    auto& moved = *reinterpret_cast<TypeInstanceHolder*>(storage);
    EXPECT_EQ(source.GetTypeHash(), Vant::TypeHashOf<Gauge>());
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(ValueOf<Gauge>(moved).level, 2);
    source.Reset();
    EXPECT_EQ(Gauge::live, 1) << "the moved-from holder destroys nothing";
    holderType->Destroy(storage);
    EXPECT_EQ(Gauge::live, 0);
}

TEST_F(EcsStoreTypes, ACopiedContextHoldsCopiesOfEveryInstance) {
    EcsContext context = TwoSingletons(3, 0.5f);
    alignas(EcsContext) unsigned char storage[sizeof(EcsContext)];
    contextType->CopyConstruct(storage, &context);
    auto& copy = *reinterpret_cast<EcsContext*>(storage);
    ASSERT_EQ(copy.variable_set.size(), 2u);
    EXPECT_EQ(Find<Gauge>(copy.variable_set)->level, 3);
    EXPECT_EQ(Find<Setting>(copy.variable_set)->value, 0.5f);
    EXPECT_NE(Find<Gauge>(copy.variable_set), Find<Gauge>(context.variable_set));
    EXPECT_EQ(Gauge::live, 2);
    contextType->Destroy(storage);
    EXPECT_EQ(Gauge::live, 1);
}

TEST_F(EcsStoreTypes, AContextComesBackThroughTextAndBinaryArchives) {
    EcsContext context = TwoSingletons(3, 0.5f);
    MemoryStream text;
    {
        Vant::TextSerializer writer(text, Serializer::kWriting, &registry);
        ASSERT_TRUE(writer.Serialize(*contextType, &context));
    }
    MemoryStream binary;
    {
        Vant::BinarySerializer writer(binary, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions, &registry);
        ASSERT_TRUE(writer.Serialize(*contextType, &context));
    }
    text.Seek(0, 0);
    binary.Seek(0, 0);
    Vant::TextSerializer textReader(text, Serializer::kReading, &registry);
    Vant::BinarySerializer binaryReader(binary, Serializer::kReading, Vant::BinarySerializer::kDefaultOptions,
                                        &registry);
    for (Serializer* reader : {static_cast<Serializer*>(&textReader), static_cast<Serializer*>(&binaryReader)}) {
        EcsContext back;
        ASSERT_TRUE(reader->Serialize(*contextType, &back));
        ASSERT_EQ(back.variable_set.size(), 2u);
        EXPECT_EQ(Find<Gauge>(back.variable_set)->level, 3);
        EXPECT_EQ(Find<Setting>(back.variable_set)->value, 0.5f);
    }
    EXPECT_EQ(Gauge::live, 1);
}

TEST_F(EcsStoreTypes, SavedHoldersOfOneTypeKeepTheFirstAndUnknownTypesFail) {
    const std::string twice = "EcsContext\n{\n\tvariable_set\n\t{\n"
                              "\t\tTypeInstanceHolder\n\t\t{\n\t\t\ttypehash 3876551184\n\t\t\tGauge\n\t\t\t{\n"
                              "\t\t\t\tlevel 3\n\t\t\t}\n\t\t}\n"
                              "\t\tTypeInstanceHolder\n\t\t{\n\t\t\ttypehash 3876551184\n\t\t\tGauge\n\t\t\t{\n"
                              "\t\t\t\tlevel 7\n\t\t\t}\n\t\t}\n"
                              "\t}\n}\n";
    ASSERT_EQ(Vant::ToUint(Vant::TypeHashOf<Gauge>()), 3876551184u);
    auto read = [&](const std::string& text, EcsContext& into) {
        MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        Vant::TextSerializer reader(stream, Serializer::kReading, &registry);
        return reader.Serialize(*contextType, &into);
    };
    {
        EcsContext back;
        ASSERT_TRUE(read(twice, back));
        ASSERT_EQ(back.variable_set.size(), 1u);
        EXPECT_EQ(Find<Gauge>(back.variable_set)->level, 3);
        EXPECT_EQ(Gauge::live, 1);
    }
    std::string unknown = twice;
    unknown.replace(unknown.rfind("typehash 3876551184"), 19, "typehash 12345");
    EcsContext back;
    VantTest::LogCapture log;
    EXPECT_FALSE(read(unknown, back));
    EXPECT_NE(log.Take().find("no type is registered under the type hash 0x00003039"), std::string::npos);
}

TEST_F(EcsStoreTypes, TypeHashSetsSortAndVectorsKeepTheirOrder) {
    const char* saved[] = {"5", "3", "5", "4294967295", "1"};
    Vant::PTree tree;
    for (const char* name : {"set", "vector"}) {
        Vant::PTree& node = tree.GetOrAddChild(name);
        for (const char* value : saved)
            node.AddChild("TypeHash", value);
    }
    Vant::FlatSet<TypeHash> set;
    Vant::Vector<TypeHash> vector;
    Vant::TextSerializer reader(tree, Serializer::kReading, &registry);
    ASSERT_TRUE(reader.SerializeValue(*registry.GetType<Vant::FlatSet<TypeHash>>(), "set", &set));
    ASSERT_TRUE(reader.SerializeValue(*registry.GetType<Vant::Vector<TypeHash>>(), "vector", &vector));
    std::vector<std::uint32_t> setValues, vectorValues;
    for (TypeHash hash : set)
        setValues.push_back(Vant::ToUint(hash));
    for (TypeHash hash : vector)
        vectorValues.push_back(Vant::ToUint(hash));
    EXPECT_EQ(setValues, (std::vector<std::uint32_t>{1, 3, 5, 4294967295u}));
    EXPECT_EQ(vectorValues, (std::vector<std::uint32_t>{5, 3, 5, 4294967295u, 1}));
}

} // namespace EcsContextTest
