#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/DefaultEcsGroup.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EcsArchive.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EcsArchiveTest {

using Vant::ComponentAccess;
using Vant::Ecs;
using Vant::Entity;
using Vant::MemoryStream;
using Vant::Serializer;
using Vant::TypeHash;

struct Position {
    float x = 0, y = 0, z = 0;
};
// Owns heap text, so a lost or doubled value shows under the leak checker.
struct Named {
    int hp = 0;
    Vant::UtfString name;
};
// Flagged as not serialized: listed, never packed.
struct Scratch {
    int value = 0;
};
// No data: a column of nothing in the store, a value of one byte in reflection.
struct Flag {};

std::string TextOf(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

MemoryStream StreamOfBytes(const void* data, std::size_t size) {
    MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    return stream;
}

class EcsArchives : public ::testing::Test {
protected:
    void SetUp() override {
        Vant::Type* position = registry.GetType<Position>();
        position->AddField<float>("x", offsetof(Position, x));
        position->AddField<float>("y", offsetof(Position, y));
        position->AddField<float>("z", offsetof(Position, z));
        Vant::Type* named = registry.GetType<Named>();
        named->AddField<int>("hp", offsetof(Named, hp));
        named->AddField<Vant::UtfString>("name", offsetof(Named, name));
        Vant::Type* scratch = registry.GetType<Scratch>();
        scratch->AddField<int>("value", 0);
        scratch->AddFlags(Vant::TypeFlags::LayoutExempt);
        registry.GetType<Flag>();
        Vant::RegisterEcsType(registry);
        ecsType = registry.GetType<Ecs>();
    }

    static std::int32_t IdOf(const Ecs& store, const char* name) {
        const Vant::ComponentManagerBase* manager = store.FindComponentManager(Vant::MakeTypeHash(name));
        return manager ? manager->GetComponentId() : -1;
    }
    template <class T> static T* Get(Ecs& store, Entity e, const char* name) {
        const std::int32_t id = IdOf(store, name);
        return id < 0 ? nullptr : static_cast<T*>(store.GetComponent(e, id, ComponentAccess::Read));
    }

    // e0 {Position, Named, Flag}, e1 without components, e2 {Position, Scratch}, e3 gone, e4 (index 3,
    // generation 4) {Named, Tag4}: Tag4 has no reflected type.
    void Fill(Ecs& store) {
        const std::int32_t position = store.RegisterComponentType(Vant::TypeHashOf<Position>());
        const std::int32_t named = store.RegisterComponentType(Vant::TypeHashOf<Named>());
        const std::int32_t scratch = store.RegisterComponentType(Vant::TypeHashOf<Scratch>());
        const std::int32_t flag = VantTest::RegisterComponent<Flag>(store, "Flag");
        const std::int32_t tag = VantTest::RegisterComponent<VantTest::Tag4>(store, "Tag4");

        e0 = store.CreateEntity();
        *static_cast<Position*>(store.AddComponentDefault(e0, position)) = Position{1.5f, -2.f, 3.25f};
        auto* n0 = static_cast<Named*>(store.AddComponentDefault(e0, named));
        n0->hp = 90;
        n0->name = "a name long enough to live on the heap";
        store.AddComponentDefault(e0, flag);
        e1 = store.CreateEntity();
        e2 = store.CreateEntity();
        *static_cast<Position*>(store.AddComponentDefault(e2, position)) = Position{7.f, 8.f, 9.f};
        static_cast<Scratch*>(store.AddComponentDefault(e2, scratch))->value = 5;
        const Entity gone = store.CreateEntity();
        store.DestroyEntity(gone);
        e4 = store.CreateEntity(Entity::Make(gone.GetIndex(), 4));
        auto* n4 = static_cast<Named*>(store.AddComponentDefault(e4, named));
        n4->hp = -3;
        n4->name = "short";
        store.AddComponentDefault(e4, tag);
    }

    void ExpectFilled(Ecs& target) {
        Vant::Vector<Entity> listed;
        target.GetEntities(listed);
        EXPECT_EQ(listed, (Vant::Vector<Entity>{e0, e2, e4})) << "handles come back exactly";
        const Position* p0 = Get<Position>(target, e0, "Position");
        ASSERT_NE(p0, nullptr);
        EXPECT_EQ(p0->x, 1.5f);
        EXPECT_EQ(p0->y, -2.f);
        EXPECT_EQ(p0->z, 3.25f);
        const Named* n0 = Get<Named>(target, e0, "Named");
        ASSERT_NE(n0, nullptr);
        EXPECT_EQ(n0->hp, 90);
        EXPECT_STREQ(n0->name.c_str(), "a name long enough to live on the heap");
        EXPECT_TRUE(target.GetSignature(e0).Test(static_cast<std::uint32_t>(IdOf(target, "Flag"))));
        EXPECT_EQ(Get<Position>(target, e2, "Position")->z, 9.f);
        EXPECT_EQ(target.GetSignature(e2).Count(), 1u) << "Scratch is not packed";
        const Named* n4 = Get<Named>(target, e4, "Named");
        ASSERT_NE(n4, nullptr);
        EXPECT_EQ(n4->hp, -3);
        EXPECT_STREQ(n4->name.c_str(), "short");
        EXPECT_EQ(target.GetSignature(e4).Count(), 1u) << "Tag4 is not reflected";
        EXPECT_EQ(IdOf(target, "Tag4"), -1);
        EXPECT_NE(IdOf(target, "Scratch"), -1) << "listed types are registered";
    }

    std::string WriteText(Ecs& store) {
        MemoryStream stream;
        {
            Vant::TextSerializer writer(stream, Serializer::kWriting, &registry);
            VantTest::LogCapture quiet; // the warning about Tag4
            EXPECT_TRUE(writer.Serialize(*ecsType, &store));
        }
        return TextOf(stream);
    }

    bool ReadText(const std::string& text, Ecs& store) {
        MemoryStream stream = StreamOfBytes(text.data(), text.size());
        Vant::TextSerializer reader(stream, Serializer::kReading, &registry);
        return reader.Serialize(*ecsType, &store);
    }

    Vant::TypeRegistry registry;
    Vant::Type* ecsType = nullptr;
    Entity e0, e1, e2, e4;
};

// A target whose Named manager is its own (another id than the source's) and counts what its
// observers hear.
struct EcsArchiveTarget {
    explicit EcsArchiveTarget(Vant::TypeRegistry& registry) : store(&registry) {
        VantTest::RegisterComponent<VantTest::Tag4>(store, "Unrelated");
        named = VantTest::RegisterComponent<Named>(store, "Named");
        Vant::ComponentManagerBase* manager = store.GetComponentManager(named);
        manager->GetCreatedObservers().Add([this](Entity e, void*) { created.push_back(e); });
        manager->GetRemovedObservers().Add([this](Entity e, void*) { removed.push_back(e); });
    }
    Ecs store;
    std::int32_t named = -1;
    std::vector<Entity> created;
    std::vector<Entity> removed;
};

TEST_F(EcsArchives, AStoreComesBackThroughTextAndBinaryArchives) {
    Ecs source(&registry);
    Fill(source);
    source.SetChangeVersion(8);
    const std::string text = WriteText(source);
    EXPECT_EQ(source.GetEntityInfo(e0.GetIndex()).group->GetColumnVersions(), (Vant::Vector<std::uint32_t>{8, 8, 8}))
        << "packing fetches for writing";
    {
        EcsArchiveTarget target(registry);
        ASSERT_TRUE(ReadText(text, target.store));
        ExpectFilled(target.store);
        EXPECT_EQ(target.created, (std::vector<Entity>{e0, e4}));
        EXPECT_EQ(IdOf(target.store, "Named"), target.named) << "a manager the store has is kept";
    }

    MemoryStream binary;
    {
        Vant::BinarySerializer writer(binary, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions, &registry);
        VantTest::LogCapture quiet;
        ASSERT_TRUE(writer.Serialize(*ecsType, &source));
    }
    binary.Seek(0, 0);
    EcsArchiveTarget target(registry);
    Vant::BinarySerializer reader(binary, Serializer::kReading, Vant::BinarySerializer::kDefaultOptions, &registry);
    ASSERT_TRUE(reader.Serialize(*ecsType, &target.store));
    ExpectFilled(target.store);
    EXPECT_EQ(target.created, (std::vector<Entity>{e0, e4}));
}

TEST_F(EcsArchives, AStoreOfExcludedTypesWritesItsListsAndNoTypeBlock) {
    Ecs source(&registry);
    const std::int32_t scratch = source.RegisterComponentType(Vant::TypeHashOf<Scratch>());
    for (int i = 0; i < 3; ++i)
        source.AddComponentDefault(source.CreateEntity(), scratch);
    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Serializer::kWriting, &registry);
        ASSERT_TRUE(writer.Serialize(*ecsType, &source));
    }
    const Vant::PTree* packed = tree.FindChild("Ecs");
    ASSERT_NE(packed, nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : *packed)
        keys.emplace_back(entry.first.c_str());
    EXPECT_EQ(keys, (std::vector<std::string>{"Vector_TypeHash", "Vector_Entity", "int"}));
    EXPECT_EQ(packed->GetInt("int", -1), 0);
    EXPECT_EQ(packed->GetChild("Vector_Entity").GetChildCount(), 3u);
}

// Each edit makes the archive wrong in one way: reading fails with a message, and the target ends
// with no entity and no value (the leak checker sees every value made on the way).
TEST_F(EcsArchives, ACorruptTextArchiveLeavesTheStoreEmpty) {
    Ecs source(&registry);
    Fill(source);
    const std::string text = WriteText(source);
    struct Edit {
        const char* what;
        const char* from;
        const char* to;
        const char* message;
    };
    const Edit edits[] = {
        {"an index listed twice", "\t\tEntity 2\n", "\t\tEntity 16777216\n", "listed twice"},
        {"a handle with the top bits set", "\t\tEntity 0\n", "\t\tEntity 3221225472\n", "is not one"},
        {"a negative type block count", "\tint 3\n", "\tint -1\n", "negative"},
        {"an entity of no list", "\tEntity 2\n\tPosition", "\tEntity 1\n\tPosition", "is not listed"},
        {"a component twice", "\tEntity 16777219\n\tNamed", "\tEntity 0\n\tNamed", "has Named twice"},
        {"more holders than entities", "\tint 2\n\tEntity 0\n\tPosition", "\tint 4\n\tEntity 0\n\tPosition",
         "counts 4 of 3"},
        {"a type nobody knows", "\tTypeHash 1041691895\n", "\tTypeHash 12345\n", "has no manager"},
        {"a value missing", "\tEntity 0\n\tFlag\n", "\tEntity 0\n", "could not be read"},
        {"a type block missing", "\tTypeHash 1041691895\n\tint 1\n\tEntity 0\n\tFlag\n", "", "could not be read"},
        {"the entity list missing", "\tVector_Entity\n", "\tVector_Entities\n", "could not be read"},
    };
    for (const Edit& edit : edits) {
        std::string corrupt = text;
        const std::size_t at = corrupt.find(edit.from);
        ASSERT_NE(at, std::string::npos) << edit.what;
        corrupt.replace(at, std::string(edit.from).size(), edit.to);
        EcsArchiveTarget target(registry);
        VantTest::LogCapture log;
        EXPECT_FALSE(ReadText(corrupt, target.store)) << edit.what;
        const std::string out = log.Take();
        EXPECT_NE(out.find("Ecs archive: "), std::string::npos) << edit.what << "\n" << out;
        EXPECT_NE(out.find(edit.message), std::string::npos) << edit.what << "\n" << out;
        EXPECT_EQ(target.store.GetEntityTableSize(), 0u) << edit.what;
        EXPECT_EQ(target.created.size(), target.removed.size()) << edit.what;
        EXPECT_TRUE(ReadText(text, target.store)) << "the store takes a good archive afterwards: " << edit.what;
    }
}

TEST_F(EcsArchives, EveryCutOfABinaryArchiveIsRefused) {
    Ecs source(&registry);
    Fill(source);
    MemoryStream whole;
    {
        Vant::BinarySerializer writer(whole, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions, &registry);
        VantTest::LogCapture quiet;
        ASSERT_TRUE(writer.Serialize(*ecsType, &source));
    }
    const std::size_t size = static_cast<std::size_t>(whole.GetSize());
    for (std::size_t cut = 0; cut < size; ++cut) {
        MemoryStream head = StreamOfBytes(whole.GetData(), cut);
        EcsArchiveTarget target(registry);
        VantTest::LogCapture quiet;
        try {
            Vant::BinarySerializer reader(head, Serializer::kReading, Vant::BinarySerializer::kDefaultOptions,
                                          &registry);
            EXPECT_FALSE(reader.Serialize(*ecsType, &target.store)) << "cut at " << cut << " of " << size;
        } catch (const Vant::SerializeException&) {
            EXPECT_LT(cut, 14u) << "only a header cut short fails before reading";
        }
        EXPECT_EQ(target.store.GetEntityTableSize(), 0u) << "cut at " << cut;
    }
}

TEST_F(EcsArchives, UnpackingIntoAStoreWithEntitiesIsRefused) {
    Ecs source(&registry);
    Fill(source);
    const std::string text = WriteText(source);
    EcsArchiveTarget target(registry);
    const Entity mine = target.store.CreateEntity();
    auto* value = static_cast<Named*>(target.store.AddComponentDefault(mine, target.named));
    value->hp = 12;
    VantTest::LogCapture log;
    EXPECT_FALSE(ReadText(text, target.store));
    EXPECT_NE(log.Take().find("read into an empty store only"), std::string::npos);
    Vant::Vector<Entity> listed;
    target.store.GetEntities(listed);
    EXPECT_EQ(listed, (Vant::Vector<Entity>{mine}));
    EXPECT_EQ(static_cast<Named*>(target.store.GetComponent(mine, target.named, ComponentAccess::Read))->hp, 12);
}

// Reflection copies a store for both its copy and its move: the source stays as it was.
TEST_F(EcsArchives, TheReflectedStoreCopiesForCopyAndMove) {
    EXPECT_EQ(ecsType->GetHash(), Vant::MakeTypeHash("Ecs"));
    EXPECT_NE(ecsType->GetCustomSerializer(), nullptr);
    Ecs source(&registry);
    Fill(source);
    alignas(Ecs) unsigned char copied[sizeof(Ecs)];
    alignas(Ecs) unsigned char moved[sizeof(Ecs)];
    ecsType->CopyConstruct(copied, &source);
    ecsType->MoveConstruct(moved, &source);
    for (unsigned char* storage : {copied, moved}) {
        Ecs& store = *reinterpret_cast<Ecs*>(storage);
        EXPECT_STREQ(Get<Named>(store, e4, "Named")->name.c_str(), "short");
        EXPECT_NE(Get<Named>(store, e4, "Named"), Get<Named>(source, e4, "Named"));
        ecsType->Destroy(storage);
    }
    EXPECT_STREQ(Get<Named>(source, e0, "Named")->name.c_str(), "a name long enough to live on the heap");
}

} // namespace EcsArchiveTest

#pragma GCC diagnostic pop
