#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace ComponentSerializerTest {

using Vant::ComponentSerializer;
using Vant::Entity;
using Vant::EntityTemplate;
using Vant::TypeHash;
using Vant::World;

// Reflection variant: a plain value, one that owns heap text (a lost or doubled copy shows under
// the leak checker), one with a byte its fields leave uncovered, one flagged as not serialized and
// one without data.
struct SerialArmour {
    int plates = 0;
    float weight = 0;
};
struct SerialLabel {
    Vant::UtfString text;
};
struct SerialPartial {
    int kept = 0;
    int hidden = 0;
};
struct SerialOpaque {
    int value = 0;
};
struct SerialMarker {};
// A copy that can fail, as a copy that allocates can.
struct SerialFragile {
    static inline bool failCopies = false;
    SerialFragile() = default;
    SerialFragile(const SerialFragile& other) : cell(new int(*other.cell)) {
        if (failCopies)
            throw std::runtime_error("copy failed");
    }
    SerialFragile(SerialFragile&& other) noexcept : cell(std::move(other.cell)) {}
    SerialFragile& operator=(const SerialFragile& other) {
        *cell = *other.cell;
        return *this;
    }
    std::unique_ptr<int> cell = std::make_unique<int>(0);
};

// A copy that can fail whose move is a copy too, so it cannot be built aside and moved in.
struct SerialStubborn {
    static inline bool failCopies = false;
    SerialStubborn() = default;
    SerialStubborn(const SerialStubborn& other) : text(other.text) {
        if (failCopies)
            throw std::runtime_error("copy failed");
    }
    explicit SerialStubborn(const Vant::UtfString& from) : text(from) {
        if (failCopies)
            throw std::runtime_error("construction failed");
    }
    SerialStubborn& operator=(const SerialStubborn& other) = default;
    Vant::UtfString text;
};

// Layout cases: the fields cover the layout or they do not.
struct LayoutIntThenDouble {
    std::int32_t small = 0;
    double big = 0;
};
struct LayoutIntDoubleInt {
    std::int32_t small = 0;
    double big = 0;
    std::int32_t tail = 0;
};
struct LayoutDoubleThenInts {
    double big = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
};
struct LayoutPolymorphic {
    virtual ~LayoutPolymorphic() = default;
    std::int32_t value = 0;
};
struct LayoutEmpty {};
struct LayoutHidden {
    std::int32_t shown = 0;
    std::int32_t hidden = 0;
};

// Manager variant: the manager turns the body into its description and back.
struct SerialBody {
    int mass = 0;
};
struct SerialBodyDesc {
    int mass = 0;
};
class SerialBodyManager : public Vant::ComponentManager<SerialBody> {
public:
    virtual void UnpackFromTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
        ++unpacks;
        const auto* desc =
            static_cast<const SerialBodyDesc*>(entityTemplate.GetComponent(Vant::TypeHashOf<SerialBodyDesc>(), true));
        if (!desc)
            return;
        auto* body = world.GetComponentForWrite<SerialBody>(e);
        if (!body) {
            const auto id = static_cast<std::int32_t>(
                world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<SerialBody>()));
            body = static_cast<SerialBody*>(world.GetEcs().AddComponentDefault(e, id));
        }
        if (body)
            body->mass = desc->mass;
    }
    virtual void PackIntoTemplate(World& world, Entity e, EntityTemplate& entityTemplate) {
        ++packs;
        if (const auto* body = world.GetComponent<SerialBody>(e))
            if (auto* desc = entityTemplate.AddComponentAndUnremove<SerialBodyDesc>())
                desc->mass = body->mass;
    }
    int packs = 0;
    int unpacks = 0;
};

// Conversion variant: the lens travels as its description; the mod also travels as itself.
struct SerialLens {
    float fov = 0;
};
struct SerialLensDesc {
    float degrees = 0;
};
struct SerialMod {
    int level = 0;
};
struct SerialModDesc {
    int level = 0;
};

} // namespace ComponentSerializerTest

namespace Vant {

template <> struct ComponentSerializerTraits<ComponentSerializerTest::SerialBody> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Manager;
    using Description = ComponentSerializerTest::SerialBodyDesc;
    using Manager = ComponentSerializerTest::SerialBodyManager;
};

template <> struct ComponentSerializerTraits<ComponentSerializerTest::SerialLens> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = ComponentSerializerTest::SerialLensDesc;
    static void Pack(Entity e, World& world, EntityTemplate& entityTemplate) {
        if (const auto* lens = world.GetComponent<ComponentSerializerTest::SerialLens>(e))
            if (auto* desc = entityTemplate.AddComponentAndUnremove<ComponentSerializerTest::SerialLensDesc>())
                desc->degrees = lens->fov;
    }
    static void Unpack(Entity e, World& world, EntityTemplate& entityTemplate) {
        const auto* desc = static_cast<const ComponentSerializerTest::SerialLensDesc*>(
            entityTemplate.GetComponent(TypeHashOf<ComponentSerializerTest::SerialLensDesc>(), true));
        if (auto* lens = desc ? world.GetComponentForWrite<ComponentSerializerTest::SerialLens>(e) : nullptr)
            lens->fov = desc->degrees;
    }
};

template <> struct ComponentSerializerTraits<ComponentSerializerTest::SerialMod> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = ComponentSerializerTest::SerialModDesc;
    static constexpr bool kStoresComponent = true;
    static void Pack(Entity, World&, EntityTemplate&) {}
    static void Unpack(Entity, World&, EntityTemplate&) {}
};

} // namespace Vant

namespace ComponentSerializerTest {

template <class T> TypeHash HashOf() { return Vant::TypeHashOf<T>(); }

template <class T> std::int32_t IdIn(World& world) {
    return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(HashOf<T>()));
}

template <class T, class M = Vant::ComponentManager<T>> std::int32_t RegisterWith(World& world) {
    EXPECT_TRUE(world.RegisterComponentManager<T>(Vant::MakeShared<M>(Vant::GetAllocatorCore())));
    return IdIn<T>(world);
}

// Counts the calls of a manager's created observers.
void CountCreations(World& world, std::int32_t id, int& count) {
    world.GetEcs().GetComponentManager(id)->GetCreatedObservers().Add([&count](Entity, void*) { ++count; });
}

class ComponentSerializers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (!registry.FindType(HashOf<SerialArmour>())) {
            Vant::Type* armour = registry.GetType<SerialArmour>();
            armour->AddField<int>("plates", offsetof(SerialArmour, plates));
            armour->AddField<float>("weight", offsetof(SerialArmour, weight));
        }
        if (!registry.FindType(HashOf<SerialLabel>()))
            registry.GetType<SerialLabel>()->AddField<Vant::UtfString>("text", offsetof(SerialLabel, text));
        if (!registry.FindType(HashOf<SerialPartial>()))
            registry.GetType<SerialPartial>()->AddField<int>("kept", offsetof(SerialPartial, kept));
        if (!registry.FindType(HashOf<SerialOpaque>())) {
            Vant::Type* opaque = registry.GetType<SerialOpaque>();
            opaque->AddField<int>("value", offsetof(SerialOpaque, value));
            opaque->AddFlags(Vant::TypeFlags::LayoutExempt);
        }
        if (!registry.FindType(HashOf<SerialBodyDesc>()))
            registry.GetType<SerialBodyDesc>()->AddField<int>("mass", offsetof(SerialBodyDesc, mass));
        if (!registry.FindType(HashOf<SerialLensDesc>()))
            registry.GetType<SerialLensDesc>()->AddField<float>("degrees", offsetof(SerialLensDesc, degrees));
        if (!registry.FindType(HashOf<SerialModDesc>()))
            registry.GetType<SerialModDesc>()->AddField<int>("level", offsetof(SerialModDesc, level));
        if (!registry.FindType(HashOf<LayoutIntThenDouble>())) {
            Vant::Type* type = registry.GetType<LayoutIntThenDouble>();
            type->AddField<std::int32_t>("small", offsetof(LayoutIntThenDouble, small));
            type->AddField<double>("big", offsetof(LayoutIntThenDouble, big));
        }
        if (!registry.FindType(HashOf<LayoutIntDoubleInt>())) {
            Vant::Type* type = registry.GetType<LayoutIntDoubleInt>();
            type->AddField<std::int32_t>("small", offsetof(LayoutIntDoubleInt, small));
            type->AddField<double>("big", offsetof(LayoutIntDoubleInt, big));
            type->AddField<std::int32_t>("tail", offsetof(LayoutIntDoubleInt, tail));
        }
        if (!registry.FindType(HashOf<LayoutDoubleThenInts>())) {
            Vant::Type* type = registry.GetType<LayoutDoubleThenInts>();
            type->AddField<double>("big", offsetof(LayoutDoubleThenInts, big));
            type->AddField<std::int32_t>("first", offsetof(LayoutDoubleThenInts, first));
            type->AddField<std::int32_t>("second", offsetof(LayoutDoubleThenInts, second));
        }
        if (!registry.FindType(HashOf<LayoutPolymorphic>()))
            registry.GetType<LayoutPolymorphic>()->AddField<std::int32_t>("value", offsetof(LayoutPolymorphic, value));
        if (!registry.FindType(HashOf<LayoutHidden>()))
            registry.GetType<LayoutHidden>()->AddField<std::int32_t>("shown", offsetof(LayoutHidden, shown));
    }

    static Vant::SharedPtr<Vant::EntityBlueprint> Blueprint(const char* name) {
        return Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
    }

    World world;
    Vant::ComponentSerializer& serializer = world.GetComponentSerializer();
};

// The hash table is one array sorted by unsigned hash: 0x80000000 comes after 0x7FFFFFFF, and a
// lookup of a missing hash neither finds nor inserts anything.
TEST_F(ComponentSerializers, HashEntriesAreSortedUnsignedAndFoundWithoutInsertion) {
    ComponentSerializer table;
    const std::uint32_t hashes[] = {0x80000000u, 0x00000010u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u};
    std::int32_t id = 0;
    for (std::uint32_t hash : hashes) {
        ComponentSerializer::Entry& entry = table.GetOrAddEntry(TypeHash(hash));
        if (entry.componentId < 0)
            entry.componentId = id++;
    }
    std::vector<std::uint32_t> order;
    for (const ComponentSerializer::HashEntry& element : table.GetEntriesByHash())
        order.push_back(Vant::ToUint(element.first));
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0x10u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(table.GetComponentId(TypeHash(0x80000000u)), 0);
    EXPECT_EQ(table.GetComponentId(TypeHash(0x7FFFFFFFu)), 3);
    EXPECT_EQ(table.GetComponentId(TypeHash(0x12345678u)), -1);
    EXPECT_FALSE(table.IsAddedByWorld(TypeHash(0x12345678u)));
    EXPECT_EQ(table.GetEntriesByHash().size(), 4u);

    // Lookups allocate nothing.
    VantTest::AllocationCounter counter;
    for (std::uint32_t hash : hashes) {
        table.GetComponentId(TypeHash(hash));
        table.IsAddedByWorld(TypeHash(hash));
    }
    table.GetEntryTypeHash(0);
    EXPECT_EQ(counter.Blocks(), 0);
}

// Entries sit at their component id: registering the type of id 5 into a table of two grows it to
// six, and the ids in between (handed out, never registered) hold empty entries that a store
// registration skips and that Pack and Unpack treat as no entry, as they do an id beyond the table.
TEST_F(ComponentSerializers, EntriesGrowToTheIdAndEmptyEntriesAreSkippedOrRefused) {
    EXPECT_EQ(RegisterWith<SerialArmour>(world), 0);
    EXPECT_EQ(RegisterWith<SerialMarker>(world), 1);
    ASSERT_EQ(serializer.GetEntries().size(), 2u);
    for (const char* touched : {"SerialTouchedA", "SerialTouchedB", "SerialTouchedC"})
        world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::MakeTypeHash(touched));
    EXPECT_EQ(RegisterWith<SerialLabel>(world), 5);

    const auto& entries = serializer.GetEntries();
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].componentId, -1);
        EXPECT_EQ(Vant::ToUint(entries[i].typeHash), 0u);
        EXPECT_FALSE(entries[i].pack);
        EXPECT_FALSE(entries[i].unpack);
        EXPECT_FALSE(entries[i].registerInStore);
        EXPECT_TRUE(entries[i].addedByWorld);
    }
    EXPECT_EQ(entries[5].componentId, 5);
    EXPECT_EQ(entries[5].typeHash, HashOf<SerialLabel>());

    // A snapshot-like store receives the three registered types, in id order, and nothing else.
    Vant::Ecs snapshot;
    EXPECT_TRUE(serializer.RegisterAllInStore(snapshot));
    EXPECT_EQ(snapshot.GetRegistrationOrder().size(), 3u);
    EXPECT_EQ(snapshot.GetComponentIdRegistry().GetOrAddId(HashOf<SerialArmour>()), 0u);
    EXPECT_EQ(snapshot.GetComponentIdRegistry().GetOrAddId(HashOf<SerialMarker>()), 1u);
    EXPECT_EQ(snapshot.GetComponentIdRegistry().GetOrAddId(HashOf<SerialLabel>()), 2u);
    EXPECT_EQ(serializer.GetEntries().size(), 6u);

    const Entity e = world.CreateEntity();
    EntityTemplate out;
    out.AddComponent(HashOf<SerialArmour>());
    for (const std::int32_t missing : {3, 40, -1}) {
        SCOPED_TRACE(missing);
        EXPECT_NO_THROW(EXPECT_FALSE(serializer.Pack(missing, e, world, out)));
        EXPECT_NO_THROW(EXPECT_FALSE(serializer.Unpack(missing, e, world, out)));
    }
    EXPECT_EQ(out.GetComponents().size(), 1u);
    EXPECT_TRUE(world.GetEcs().GetSignature(e).IsEmpty());
    EXPECT_EQ(Vant::ToUint(serializer.GetEntryTypeHash(40)), 0u);
}

// Registering a type again writes the same content into the same places.
TEST_F(ComponentSerializers, RegisteringTwiceKeepsOneEntryPerKey) {
    const std::int32_t body = RegisterWith<SerialBody, SerialBodyManager>(world);
    const auto before = serializer.GetEntriesByHash().size();
    ComponentSerializer::Register<SerialBody>(world);
    EXPECT_EQ(serializer.GetEntries().size(), static_cast<std::size_t>(body) + 1);
    EXPECT_EQ(serializer.GetEntriesByHash().size(), before);
    EXPECT_EQ(before, 2u);
    EXPECT_EQ(serializer.GetComponentId(HashOf<SerialBodyDesc>()), body);
    EXPECT_EQ(serializer.GetEntryTypeHash(body), HashOf<SerialBodyDesc>());
}

// What each variant files: the stored form's hash, the keys the entry is found under, whether the
// world adds the component itself, and what a snapshot store receives.
TEST_F(ComponentSerializers, VariantsFileTheirStoredFormAndFlags) {
    struct Case {
        const char* what;
        std::int32_t id;
        TypeHash component;
        TypeHash stored;
        bool addedByWorld;
        std::vector<TypeHash> storeGets;
    };
    const Case cases[] = {
        {"reflection",
         RegisterWith<SerialArmour>(world),
         HashOf<SerialArmour>(),
         HashOf<SerialArmour>(),
         true,
         {HashOf<SerialArmour>()}},
        {"manager",
         RegisterWith<SerialBody, SerialBodyManager>(world),
         HashOf<SerialBody>(),
         HashOf<SerialBodyDesc>(),
         false,
         {HashOf<SerialBodyDesc>()}},
        {"conversion",
         RegisterWith<SerialLens>(world),
         HashOf<SerialLens>(),
         HashOf<SerialLensDesc>(),
         true,
         {HashOf<SerialLensDesc>()}},
        {"conversion storing both",
         RegisterWith<SerialMod>(world),
         HashOf<SerialMod>(),
         HashOf<SerialModDesc>(),
         true,
         {HashOf<SerialModDesc>(), HashOf<SerialMod>()}},
    };
    EXPECT_EQ(serializer.GetEntriesByHash().size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(serializer.GetEntryTypeHash(c.id), c.stored);
        EXPECT_EQ(serializer.GetComponentId(c.component), c.id);
        EXPECT_EQ(serializer.GetComponentId(c.stored), c.id);
        EXPECT_EQ(serializer.IsAddedByWorld(c.component), c.addedByWorld);
        EXPECT_EQ(serializer.IsAddedByWorld(c.stored), c.addedByWorld);

        Vant::Ecs snapshot;
        ASSERT_TRUE(serializer.GetEntries()[static_cast<std::size_t>(c.id)].registerInStore(snapshot));
        std::vector<TypeHash> filed;
        snapshot.ForEachComponentManager(
            [&filed](std::int32_t, Vant::ComponentManagerBase* manager) { filed.push_back(manager->GetTypeHash()); });
        EXPECT_EQ(filed, c.storeGets);
    }
}

// Pack copies the entity's value into the template (Pack answers false, Unpack true); unpack
// creates the component on an entity that lacks it (created observers told once) and only assigns
// on one that has it.
TEST_F(ComponentSerializers, ReflectionVariantCopiesValuesBothWays) {
    const std::int32_t label = RegisterWith<SerialLabel>(world);
    int created = 0;
    CountCreations(world, label, created);
    const Entity source = world.CreateEntity();
    SerialLabel original;
    original.text = "a label long enough to live on the heap";
    const Vant::UtfString& text = original.text;
    ASSERT_NE(world.AddComponent(source, label, &original, false), nullptr);
    created = 0;

    EntityTemplate packed;
    EXPECT_FALSE(serializer.Pack(label, source, world, packed));
    const auto* copy = static_cast<const SerialLabel*>(packed.FindComponent(HashOf<SerialLabel>(), false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->text.c_str()), text.c_str());

    const Entity target = world.CreateEntity();
    EXPECT_TRUE(serializer.Unpack(label, target, world, packed));
    ASSERT_NE(world.GetComponent<SerialLabel>(target), nullptr);
    EXPECT_EQ(std::string(world.GetComponent<SerialLabel>(target)->text.c_str()), text.c_str());
    EXPECT_EQ(created, 1);

    static_cast<SerialLabel*>(packed.FindComponent(HashOf<SerialLabel>(), false))->text = "changed";
    EXPECT_TRUE(serializer.Unpack(label, target, world, packed));
    EXPECT_EQ(std::string(world.GetComponent<SerialLabel>(target)->text.c_str()), "changed");
    EXPECT_EQ(created, 1);

    // Packing into a template that holds a label of its own already assigns into that one.
    const auto* held = static_cast<const SerialLabel*>(packed.FindComponent(HashOf<SerialLabel>(), false));
    world.GetComponentForWrite<SerialLabel>(target)->text = "the entity's newer label, long enough for the heap";
    EXPECT_FALSE(serializer.Pack(label, target, world, packed));
    EXPECT_EQ(packed.GetComponents().size(), 1u);
    EXPECT_EQ(packed.FindComponent(HashOf<SerialLabel>(), false), held);
    EXPECT_EQ(std::string(held->text.c_str()), "the entity's newer label, long enough for the heap");
}

// Unpack finds the value in a base blueprint; a template without it, or a dead entity, changes
// nothing.
TEST_F(ComponentSerializers, UnpackSearchesBasesAndLeavesOthersAlone) {
    const std::int32_t armour = RegisterWith<SerialArmour>(world);
    int created = 0;
    CountCreations(world, armour, created);
    auto base = Blueprint("SerialBase");
    static_cast<SerialArmour*>(base->AddComponent(HashOf<SerialArmour>()))->plates = 7;
    EntityTemplate derived;
    ASSERT_TRUE(derived.AddBase(base));

    const Entity e = world.CreateEntity();
    EXPECT_TRUE(serializer.Unpack(armour, e, world, derived));
    ASSERT_NE(world.GetComponent<SerialArmour>(e), nullptr);
    EXPECT_EQ(world.GetComponent<SerialArmour>(e)->plates, 7);
    EXPECT_EQ(created, 1);

    const Entity bare = world.CreateEntity();
    EntityTemplate empty;
    serializer.Unpack(armour, bare, world, empty);
    EXPECT_TRUE(world.GetEcs().GetSignature(bare).IsEmpty());

    const Entity dead = world.CreateEntity();
    world.DestroyEntity(dead);
    serializer.Unpack(armour, dead, world, derived);
    EXPECT_FALSE(world.IsAlive(dead));
    EXPECT_EQ(created, 1);
}

// A copy that fails while a template is unpacked leaves the entity as it was, with no half-built
// component for the store to destroy later.
TEST_F(ComponentSerializers, AFailedCopyAddsNothing) {
    const std::int32_t fragile = RegisterWith<SerialFragile>(world);
    EntityTemplate packed;
    *static_cast<SerialFragile*>(packed.AddComponent(HashOf<SerialFragile>()))->cell = 3;
    const Entity e = world.CreateEntity();
    SerialFragile::failCopies = true;
    EXPECT_THROW(serializer.Unpack(fragile, e, world, packed), std::runtime_error);
    SerialFragile::failCopies = false;
    EXPECT_TRUE(world.GetEcs().GetSignature(e).IsEmpty());
    serializer.Unpack(fragile, e, world, packed);
    ASSERT_NE(world.GetComponent<SerialFragile>(e), nullptr);
    EXPECT_EQ(*world.GetComponent<SerialFragile>(e)->cell, 3);
    world.DestroyEntity(e);
}

// Registration checks that the stored form's fields cover its layout, one registration at a time:
// a failure is reported once under the serializer's location, reordering advice under the layout
// check's own, and the entry is complete either way.
TEST_F(ComponentSerializers, LayoutCasesAreReportedAtRegistration) {
    struct Case {
        const char* name;
        std::int32_t (*registerIn)(World&);
        std::size_t size;
        bool passes;
        const char* advice; // a "Reorder field" line, or null for none
    };
    const Case cases[] = {
        {"LayoutIntThenDouble", &RegisterWith<LayoutIntThenDouble>, 16, true, "LayoutIntThenDouble::big"},
        {"LayoutIntDoubleInt", &RegisterWith<LayoutIntDoubleInt>, 24, false, "LayoutIntDoubleInt::big"},
        {"LayoutDoubleThenInts", &RegisterWith<LayoutDoubleThenInts>, 16, true, nullptr},
        {"LayoutPolymorphic", &RegisterWith<LayoutPolymorphic>, 16, true, nullptr},
        {"LayoutEmpty", &RegisterWith<LayoutEmpty>, 1, true, nullptr},
        {"LayoutHidden", &RegisterWith<LayoutHidden>, 8, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        std::int32_t id = -1;
        {
            VantTest::LogCapture capture;
            id = c.registerIn(world);
            log = capture.Take();
        }
        const Vant::Type* type = Vant::TypeRegistry::GetInstance()->FindTypeByName(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetSize(), c.size);
        const std::string failure = std::string("engine/vant/entity/ComponentSerializer:305 -  Component ") + c.name +
                                    " is not fully serializable.";
        EXPECT_EQ(log.find(failure) != std::string::npos, !c.passes) << log;
        EXPECT_EQ(log.find("is not fully serializable.") == std::string::npos, c.passes) << log;
        if (c.advice)
            EXPECT_NE(log.find(std::string("vuz/vant/reflection/TypeUtils:195 - Reorder field ") + c.advice +
                               " to achive optimal structure size."),
                      std::string::npos)
                << log;
        else
            EXPECT_EQ(log.find("Reorder field"), std::string::npos) << log;
        const ComponentSerializer::Entry& entry = serializer.GetEntries()[static_cast<std::size_t>(id)];
        EXPECT_TRUE(entry.pack && entry.unpack && entry.registerInStore);
        EXPECT_TRUE(entry.addedByWorld);
    }
}

// A failed copy of a type whose move is a copy too: the store's slot is handed back unbuilt, so the
// entity keeps what it had, nothing is announced and nothing is destroyed that was never built.
// The same holds for a component built from a source through the world.
TEST_F(ComponentSerializers, AFailedCopyInPlaceHandsTheSlotBack) {
    const std::int32_t stubborn = RegisterWith<SerialStubborn>(world);
    const std::int32_t armour = RegisterWith<SerialArmour>(world);
    int created = 0;
    int removed = 0;
    CountCreations(world, stubborn, created);
    world.GetEcs().GetComponentManager(stubborn)->GetRemovedObservers().Add([&removed](Entity, void*) { ++removed; });
    EntityTemplate packed;
    static_cast<SerialStubborn*>(packed.AddComponent(HashOf<SerialStubborn>()))->text =
        "a text long enough to be allocated on the heap";

    const Entity bare = world.CreateEntity();
    const Entity armoured = world.CreateEntity();
    SerialArmour plates{4, 2.5f};
    ASSERT_NE(world.AddComponent(armoured, armour, &plates, false), nullptr);
    SerialStubborn::failCopies = true;
    for (const Entity e : {bare, armoured}) {
        EXPECT_THROW(serializer.Unpack(stubborn, e, world, packed), std::runtime_error);
        EXPECT_THROW(world.AddComponent<SerialStubborn>(e, Vant::UtfString("from text")), std::runtime_error);
        EXPECT_FALSE(world.GetEcs().GetSignature(e).Test(static_cast<std::uint32_t>(stubborn)));
    }
    SerialStubborn::failCopies = false;
    EXPECT_EQ(created, 0);
    EXPECT_EQ(removed, 0);
    ASSERT_NE(world.GetComponent<SerialArmour>(armoured), nullptr);
    EXPECT_EQ(world.GetComponent<SerialArmour>(armoured)->plates, 4);

    serializer.Unpack(stubborn, armoured, world, packed);
    ASSERT_NE(world.GetComponent<SerialStubborn>(armoured), nullptr);
    EXPECT_EQ(std::string(world.GetComponent<SerialStubborn>(armoured)->text.c_str()),
              "a text long enough to be allocated on the heap");
    EXPECT_EQ(created, 1);
    world.DestroyEntity(armoured);
    EXPECT_EQ(removed, 1);
}

// A type whose id has no manager in the world gets no component from the world's add: null,
// nothing changed, nobody told, and one log line however often it is asked.
TEST_F(ComponentSerializers, AddingATypeWithoutAManagerAddsNothingAndLogsOnce) {
    const Entity e = world.CreateEntity();
    std::string log;
    {
        VantTest::LogCapture capture;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(world.AddComponent<SerialArmour>(e, SerialArmour{1, 1.0f}), nullptr);
        log = capture.Take();
    }
    EXPECT_TRUE(world.GetEcs().GetSignature(e).IsEmpty());
    const std::string line = "ERROR: component SerialArmour (id 0) has no manager in this world";
    const std::size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;

    // Once registered, the same call adds it.
    RegisterWith<SerialArmour>(world);
    ASSERT_NE(world.AddComponent<SerialArmour>(e, SerialArmour{3, 1.0f}), nullptr);
    EXPECT_EQ(world.GetComponent<SerialArmour>(e)->plates, 3);
}

// A type flagged as not serialized is never packed, but a template that holds it still writes it;
// a type without data packs as the bare type and unpacks as the bare component.
TEST_F(ComponentSerializers, NotSerializedAndDatalessTypes) {
    const std::int32_t opaque = RegisterWith<SerialOpaque>(world);
    const std::int32_t marker = RegisterWith<SerialMarker>(world);
    EXPECT_EQ(world.GetEcs().GetComponentManager(marker)->GetComponentSize(), 0u);
    const Entity source = world.CreateEntity();
    SerialOpaque value{12};
    world.AddComponent(source, opaque, &value, false);
    SerialMarker mark;
    world.AddComponent(source, marker, &mark, false);

    EntityTemplate packed;
    serializer.Pack(opaque, source, world, packed);
    EXPECT_TRUE(packed.GetComponents().empty());
    serializer.Pack(marker, source, world, packed);
    EXPECT_NE(packed.FindComponent(HashOf<SerialMarker>(), false), nullptr);
    EXPECT_EQ(packed.GetComponents().size(), 1u);

    static_cast<SerialOpaque*>(packed.AddComponent(HashOf<SerialOpaque>()))->value = 5;
    const Entity target = world.CreateEntity();
    serializer.Unpack(opaque, target, world, packed);
    serializer.Unpack(marker, target, world, packed);
    ASSERT_NE(world.GetComponent<SerialOpaque>(target), nullptr);
    EXPECT_EQ(world.GetComponent<SerialOpaque>(target)->value, 5);
    EXPECT_TRUE(world.GetEcs().GetSignature(target).Test(static_cast<std::uint32_t>(marker)));
}

// Manager and conversion variants hand packing to the manager or the type's own functions, which
// store the description; a manager of another class than the one named packs nothing.
TEST_F(ComponentSerializers, ManagerAndConversionVariantsStoreTheDescription) {
    auto manager = Vant::MakeShared<SerialBodyManager>(Vant::GetAllocatorCore());
    world.RegisterComponentManager<SerialBody>(manager);
    const std::int32_t body = IdIn<SerialBody>(world);
    const std::int32_t lens = RegisterWith<SerialLens>(world);
    const Entity source = world.CreateEntity();
    SerialBody heavy{40};
    world.AddComponent(source, body, &heavy, false);
    SerialLens wide{90.0f};
    world.AddComponent(source, lens, &wide, false);

    EntityTemplate packed;
    serializer.Pack(body, source, world, packed);
    serializer.Pack(lens, source, world, packed);
    EXPECT_EQ(manager->packs, 1);
    ASSERT_NE(packed.FindComponent(HashOf<SerialBodyDesc>(), false), nullptr);
    EXPECT_EQ(static_cast<SerialBodyDesc*>(packed.FindComponent(HashOf<SerialBodyDesc>(), false))->mass, 40);
    EXPECT_EQ(static_cast<SerialLensDesc*>(packed.FindComponent(HashOf<SerialLensDesc>(), false))->degrees, 90.0f);
    EXPECT_EQ(packed.FindComponent(HashOf<SerialBody>(), false), nullptr);

    const Entity target = world.CreateEntity();
    serializer.Unpack(body, target, world, packed);
    EXPECT_EQ(manager->unpacks, 1);
    ASSERT_NE(world.GetComponent<SerialBody>(target), nullptr);
    EXPECT_EQ(world.GetComponent<SerialBody>(target)->mass, 40);

    World other;
    RegisterWith<SerialBody>(other); // a plain manager, not the class the type names
    const Entity e = other.CreateEntity();
    EntityTemplate none;
    other.GetComponentSerializer().Pack(IdIn<SerialBody>(other), e, other, none);
    other.GetComponentSerializer().Unpack(IdIn<SerialBody>(other), e, other, packed);
    EXPECT_TRUE(none.GetComponents().empty());
    EXPECT_TRUE(other.GetEcs().GetSignature(e).IsEmpty());
}

// A stored form whose fields leave bytes uncovered is reported once per registration, under the
// serializer's location; the entry is complete all the same.
TEST_F(ComponentSerializers, AnIncompleteLayoutIsReportedOncePerRegistration) {
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    const std::string line = "engine/vant/entity/ComponentSerializer:305 -  Component SerialPartial is not fully "
                             "serializable.";
    std::string log;
    {
        VantTest::LogCapture capture;
        RegisterWith<SerialPartial>(world);
        RegisterWith<SerialArmour>(world);
        log = capture.Take();
    }
    EXPECT_EQ(count(log, line), 1) << log;
    EXPECT_EQ(count(log, "is not fully serializable."), 1) << log;
    {
        VantTest::LogCapture capture;
        ComponentSerializer::Register<SerialPartial>(world);
        log = capture.Take();
    }
    EXPECT_EQ(count(log, line), 1) << log;

    const std::int32_t partial = IdIn<SerialPartial>(world);
    const Entity e = world.CreateEntity();
    SerialPartial value{1, 2};
    world.AddComponent(e, partial, &value, false);
    EntityTemplate packed;
    serializer.Pack(partial, e, world, packed);
    EXPECT_EQ(static_cast<SerialPartial*>(packed.FindComponent(HashOf<SerialPartial>(), false))->hidden, 2);
}

// The typed template forms add T under its own hash with its own constructor, clear the type from
// the removed set, and leave an instance the template owns already.
TEST_F(ComponentSerializers, TypedAddComponentAndUnremove) {
    auto base = Blueprint("SerialTypedBase");
    base->AddComponent(HashOf<SerialLabel>());
    EntityTemplate t;
    ASSERT_TRUE(t.AddBase(base));
    t.RemoveComponent(HashOf<SerialLabel>(), true);
    ASSERT_EQ(t.FindComponent(HashOf<SerialLabel>(), true), nullptr);

    SerialLabel given;
    given.text = "copied into the template, long enough for the heap";
    SerialLabel* added = t.AddComponentAndUnremove(given);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(std::string(added->text.c_str()), given.text.c_str());
    EXPECT_EQ(t.GetRemovedList().count(HashOf<SerialLabel>()), 0u);
    EXPECT_EQ(t.FindComponent(HashOf<SerialLabel>(), true), added);
    EXPECT_EQ(t.AddComponentAndUnremove<SerialLabel>(), nullptr);
    EXPECT_EQ(added->text.c_str(), std::string(given.text.c_str()));

    // A copy of the template copies the instance through the registry.
    EntityTemplate copy(t);
    const auto* copied = static_cast<const SerialLabel*>(copy.FindComponent(HashOf<SerialLabel>(), false));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, added);
    EXPECT_EQ(std::string(copied->text.c_str()), given.text.c_str());

    EXPECT_NE(t.AddComponentAndUnremove<SerialArmour>(), nullptr);
    EXPECT_EQ(t.GetComponents().size(), 2u);
}

} // namespace ComponentSerializerTest

#pragma GCC diagnostic pop
