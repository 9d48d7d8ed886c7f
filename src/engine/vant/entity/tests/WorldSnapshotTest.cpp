#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldSnapshot.h"
#include "engine/vant/entity/WorldStatistics.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/ParentComponentManager.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace WorldSnapshotTest {

struct SnapHealth {
    Vant::UtfString owner;
    int hp = 0;
};
// Travels as its description.
struct SnapLens {
    float fov = 0;
};
struct SnapLensDesc {
    float degrees = 0;
};
// Not serialised: listed, never written.
struct SnapSecret {
    int code = 0;
};

} // namespace WorldSnapshotTest

namespace Vant {
template <> struct ComponentSerializerTraits<WorldSnapshotTest::SnapLens> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = WorldSnapshotTest::SnapLensDesc;
    static void Pack(Entity e, World& world, EntityTemplate& entityTemplate) {
        if (const auto* lens = world.GetComponent<WorldSnapshotTest::SnapLens>(e))
            if (auto* desc = entityTemplate.AddComponentAndUnremove<WorldSnapshotTest::SnapLensDesc>())
                desc->degrees = lens->fov;
    }
    static void Unpack(Entity e, World& world, EntityTemplate& entityTemplate) {
        const auto* desc = static_cast<const WorldSnapshotTest::SnapLensDesc*>(
            entityTemplate.GetComponent(TypeHashOf<WorldSnapshotTest::SnapLensDesc>(), true));
        // The world has added the lens already, from the template's types.
        if (auto* lens = desc ? world.GetComponentForWrite<WorldSnapshotTest::SnapLens>(e) : nullptr)
            lens->fov = desc->degrees;
    }
};
} // namespace Vant

namespace WorldSnapshotTest {

using Vant::ComponentAccess;
using Vant::Entity;
using Vant::Serializer;
using Vant::World;
using Vant::WorldSnapshot;

template <class T> std::int32_t SnapIdIn(World& world) {
    return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<T>()));
}

// A world as the game state sets one up: the hierarchy customizer and the test types registered,
// with a count of created notifications per type.
struct SnapWorld {
    SnapWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        world.RegisterComponentManager<Vant::TransformComponent>(nullptr);
        Vant::RequireParentComponentManager(world);
        world.RegisterComponentManager<SnapHealth>(nullptr);
        world.RegisterComponentManager<SnapLens>(nullptr);
        world.RegisterComponentManager<SnapSecret>(nullptr);
        for (std::int32_t id : world.GetEcs().GetRegistrationOrder())
            world.GetEcs().GetComponentManager(id)->GetCreatedObservers().Add([this, id](Entity e, void*) {
                created.push_back({id, e});
            });
    }
    int CreatedCount(std::int32_t id, Entity e) const {
        int n = 0;
        for (const auto& [i, entity] : created)
            n += i == id && entity == e;
        return n;
    }
    template <class T> T* Add(Entity e, const T& value) { return world.AddComponent<T>(e, value); }

    World world;
    std::vector<std::pair<std::int32_t, Entity>> created;
};

std::string WriteSnapshotText(WorldSnapshot& snapshot) {
    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Serializer::kWriting);
        snapshot.Pack(writer);
    }
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

void ReadSnapshotText(const std::string& text, WorldSnapshot& snapshot) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    Vant::TextSerializer reader(stream, Serializer::kReading);
    snapshot.Unpack(reader);
}

class WorldSnapshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        Vant::RegisterHierarchyComponentTypes(registry);
        Vant::RegisterLinearEcsType(registry);
        if (!registry.FindType(Vant::TypeHashOf<SnapHealth>())) {
            Vant::Type* health = registry.GetType<SnapHealth>();
            // SnapHealth has no bases and no virtual members: the compiler's offsets are exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
            health->AddField<int>("hp", offsetof(SnapHealth, hp));
            health->AddField<Vant::UtfString>("owner", offsetof(SnapHealth, owner));
#pragma GCC diagnostic pop
            registry.GetType<SnapLens>()->AddField<float>("fov", offsetof(SnapLens, fov));
            registry.GetType<SnapLensDesc>()->AddField<float>("degrees", offsetof(SnapLensDesc, degrees));
            Vant::Type* secret = registry.GetType<SnapSecret>();
            secret->AddField<int>("code", offsetof(SnapSecret, code));
            secret->AddFlags(Vant::TypeFlags::LayoutExempt);
        }
    }

    // e0 {health, lens, secret}, e1 without components, e2 {health} at generation 1.
    void Fill(SnapWorld& source) {
        World& world = source.world;
        e0 = world.CreateEntity();
        source.Add(e0, SnapHealth{"an owner name long enough for the heap", 75});
        source.Add(e0, SnapLens{60.0f});
        source.Add(e0, SnapSecret{1234});
        e1 = world.CreateEntity();
        const Entity gone = world.CreateEntity();
        world.DestroyEntity(gone);
        e2 = world.GetEcs().CreateEntity(Entity::Make(gone.GetIndex(), 1));
        source.Add(e2, SnapHealth{"b", -4});
    }

    Entity e0, e1, e2;
};

TEST_F(WorldSnapshots, AWorldComesBackThroughASave) {
    SnapWorld source;
    Fill(source);
    std::string text;
    {
        WorldSnapshot snapshot(source.world);
        snapshot.PackWorld();
        Vant::Vector<Entity> listed;
        snapshot.GetEntities(listed);
        EXPECT_EQ(listed, (Vant::Vector<Entity>{e0, e2})) << "an entity without components is not packed";
        const std::int32_t desc = snapshot.FindComponentManager(Vant::TypeHashOf<SnapLensDesc>())->GetComponentId();
        EXPECT_EQ(static_cast<SnapLensDesc*>(snapshot.GetComponent(e0, desc, ComponentAccess::Read))->degrees, 60.0f)
            << "the conversion variant is stored as its description";
        EXPECT_EQ(snapshot.FindComponentManager(Vant::TypeHashOf<SnapLens>()), nullptr);
        text = WriteSnapshotText(snapshot);
    }
    EXPECT_EQ(text.find("SnapSecret"), std::string::npos) << text;
    EXPECT_NE(text.find("Vector_uint"), std::string::npos) << text;

    SnapWorld target;
    const std::int32_t countBefore = target.world.GetEntityCount();
    {
        WorldSnapshot snapshot(target.world);
        ReadSnapshotText(text, snapshot);
        snapshot.UnpackWorld();
    }
    World& world = target.world;
    EXPECT_TRUE(world.IsAlive(e0));
    EXPECT_TRUE(world.IsAlive(e2)) << "handles come back with their generation";
    EXPECT_EQ(e2.GetGeneration(), 1);
    EXPECT_FALSE(world.IsAlive(e1));
    EXPECT_EQ(world.GetEntityCount(), countBefore) << "restoring does not count entities";
    ASSERT_NE(world.GetComponent<SnapHealth>(e0), nullptr);
    EXPECT_EQ(world.GetComponent<SnapHealth>(e0)->hp, 75);
    EXPECT_STREQ(world.GetComponent<SnapHealth>(e0)->owner.c_str(), "an owner name long enough for the heap");
    EXPECT_EQ(world.GetComponent<SnapHealth>(e2)->hp, -4);
    ASSERT_NE(world.GetComponent<SnapLens>(e0), nullptr) << "the description turns back into the component";
    EXPECT_EQ(world.GetComponent<SnapLens>(e0)->fov, 60.0f);
    EXPECT_EQ(world.GetComponent<SnapSecret>(e0), nullptr);
    EXPECT_EQ(target.CreatedCount(SnapIdIn<SnapHealth>(world), e0), 1);
    EXPECT_EQ(target.CreatedCount(SnapIdIn<SnapHealth>(world), e2), 1);
    EXPECT_EQ(target.CreatedCount(SnapIdIn<SnapLens>(world), e0), 1);
    EXPECT_EQ(target.created.size(), 3u);

    const std::string statistics = Vant::GetWorldStatisticsText(world).c_str();
    EXPECT_NE(statistics.find("entities: 2, empty: 0, signatures: 2, components: 3"), std::string::npos) << statistics;
}

TEST_F(WorldSnapshots, TheBinaryFormRoundTripsToo) {
    SnapWorld source;
    Fill(source);
    Vant::MemoryStream binary;
    {
        WorldSnapshot snapshot(source.world);
        snapshot.PackWorld();
        Vant::BinarySerializer writer(binary, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions);
        snapshot.Pack(writer);
    }
    binary.Seek(0, 0);
    SnapWorld target;
    WorldSnapshot snapshot(target.world);
    Vant::BinarySerializer reader(binary, Serializer::kReading, Vant::BinarySerializer::kDefaultOptions);
    snapshot.Unpack(reader);
    snapshot.UnpackWorld();
    EXPECT_EQ(target.world.GetComponent<SnapHealth>(e2)->hp, -4);
    EXPECT_EQ(target.world.GetComponent<SnapLens>(e0)->fov, 60.0f);
}

// A snapshot that cannot be read leaves the world as it was, and says which entity and type.
TEST_F(WorldSnapshots, ACorruptSaveRestoresNothing) {
    SnapWorld source;
    Fill(source);
    std::string text;
    {
        WorldSnapshot snapshot(source.world);
        snapshot.PackWorld();
        text = WriteSnapshotText(snapshot);
    }
    const std::string e0Line = "Entity " + std::to_string(e0.GetHandle()) + "\n";
    const std::string e2Line = "Entity " + std::to_string(e2.GetHandle()) + "\n";
    struct Edit {
        const char* what;
        std::string from;
        std::string to;
        std::string message;
    };
    const Edit edits[] = {
        {"an unlisted entity", e2Line + "SnapHealth", "Entity 99\nSnapHealth",
         "the entity 99 of the section of SnapHealth is not listed"},
        {"a component twice", e2Line + "SnapHealth", e0Line + "SnapHealth",
         "the entity " + std::to_string(e0.GetHandle()) + " has SnapHealth twice"},
        {"a value missing", "\nSnapLensDesc\n", "\nSnapLensDescX\n",
         "the SnapLensDesc of entity " + std::to_string(e0.GetHandle()) + " could not be read"},
    };
    for (const Edit& edit : edits) {
        std::string corrupt = text;
        const std::size_t at = corrupt.rfind(edit.from);
        ASSERT_NE(at, std::string::npos) << edit.what << "\n" << text;
        corrupt.replace(at, edit.from.size(), edit.to);

        SnapWorld target;
        const Entity mine = target.world.CreateEntity();
        target.Add(mine, SnapHealth{"kept", 5});
        target.created.clear();
        WorldSnapshot snapshot(target.world);
        try {
            VantTest::LogCapture quiet;
            ReadSnapshotText(corrupt, snapshot);
            ADD_FAILURE() << edit.what << ": read without complaint";
        } catch (const Vant::SerializeException& error) {
            EXPECT_NE(std::string(error.what()).find(edit.message), std::string::npos)
                << edit.what << ": " << error.what();
        }
        EXPECT_TRUE(snapshot.GetEntityRecords().empty()) << edit.what;
        snapshot.UnpackWorld(); // nothing to restore
        Vant::Vector<Entity> all;
        target.world.GetAllEntities(all);
        EXPECT_EQ(all, (Vant::Vector<Entity>{mine})) << edit.what;
        EXPECT_STREQ(target.world.GetComponent<SnapHealth>(mine)->owner.c_str(), "kept");
        EXPECT_TRUE(target.created.empty()) << edit.what;
    }
}

TEST_F(WorldSnapshots, TheFirstConversionOfATypeWins) {
    SnapWorld source;
    const Entity e = source.world.CreateEntity();
    source.Add(e, SnapLens{30.0f});
    WorldSnapshot snapshot(source.world);
    // A description already in place, as an earlier conversion into the same type leaves it.
    const std::int32_t desc = snapshot.FindComponentManager(Vant::TypeHashOf<SnapLensDesc>())->GetComponentId();
    snapshot.CreateEntityWithHandle(e);
    static_cast<SnapLensDesc*>(snapshot.AddComponentConstructed(e, desc))->degrees = 5.0f;
    snapshot.PackWorld();
    EXPECT_EQ(static_cast<SnapLensDesc*>(snapshot.GetComponent(e, desc, ComponentAccess::Read))->degrees, 5.0f);
}

TEST_F(WorldSnapshots, TheHierarchyIsRebuiltOnRestore) {
    SnapWorld source;
    World& before = source.world;
    const Entity parent = before.CreateEntity(), child = before.CreateEntity(), grandchild = before.CreateEntity();
    const Entity other = before.CreateEntity();
    before.SetParent(child, parent);
    before.SetParent(grandchild, child);
    source.Add(other, SnapHealth{"x", 1});
    std::string text;
    {
        WorldSnapshot snapshot(before);
        snapshot.PackWorld();
        text = WriteSnapshotText(snapshot);
    }

    SnapWorld target;
    World& world = target.world;
    {
        WorldSnapshot snapshot(world);
        ReadSnapshotText(text, snapshot);
        snapshot.UnpackWorld();
    }
    Vant::Vector<Entity> children;
    world.GetChildren(parent, children, true);
    EXPECT_EQ(children, (Vant::Vector<Entity>{grandchild, child}));
    world.DestroyEntity(parent);
    EXPECT_FALSE(world.IsAlive(child)) << "a restored parent takes its children along";
    EXPECT_FALSE(world.IsAlive(grandchild));
    EXPECT_TRUE(world.IsAlive(other));
}

TEST_F(WorldSnapshots, SectionsOfUnknownTypesAreReadPastAndDropped) {
    SnapWorld source;
    Fill(source);
    std::string text;
    {
        WorldSnapshot snapshot(source.world);
        snapshot.PackWorld();
        text = WriteSnapshotText(snapshot);
    }
    // The description's type as a later build might have it: a hash this one does not know.
    const std::string known = std::to_string(Vant::ToUint(Vant::TypeHashOf<SnapLensDesc>()));
    for (std::size_t at = text.find(known); at != std::string::npos; at = text.find(known))
        text.replace(at, known.size(), "12345");
    SnapWorld target;
    WorldSnapshot snapshot(target.world);
    ReadSnapshotText(text, snapshot);
    snapshot.UnpackWorld();
    EXPECT_EQ(target.world.GetComponent<SnapLens>(e0), nullptr);
    EXPECT_EQ(target.world.GetComponent<SnapHealth>(e2)->hp, -4) << "the other sections are read";
    EXPECT_EQ(target.world.GetComponent<SnapHealth>(e0)->hp, 75);
}

} // namespace WorldSnapshotTest
