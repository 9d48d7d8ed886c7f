#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/component/EngineComponentTypes.h"
#include "engine/vant/entity/component/EngineDataComponents.h"
#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace EngineComponentTypesTest {

using Vant::ComponentManagerBase;
using Vant::ComponentSerializer;
using Vant::Entity;
using Vant::EntityTemplate;
using Vant::TypeHash;
using Vant::World;

// Fixtures for the forms no engine data type has: a stored form whose fields leave bytes uncovered,
// a type whose record is flagged as never packed, and a component that travels as a description.
struct EctPadded {
    std::uint8_t first = 0;
    std::uint64_t wide = 0;
    std::uint8_t last = 0;
};
struct EctTransient {
    int value = 0;
};
struct EctLensDesc {
    float zoom = 1.0f;
};
struct EctLens {
    EctLens() = default;
    explicit EctLens(const EctLensDesc& desc) : zoom(desc.zoom) {}
    float zoom = 1.0f;
    bool dirty = true;
};

} // namespace EngineComponentTypesTest

namespace Vant {
template <> struct ComponentSerializerTraits<EngineComponentTypesTest::EctLens> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = EngineComponentTypesTest::EctLensDesc;
    static void Pack(Entity e, World& world, EntityTemplate& entityTemplate) {
        if (const auto* lens = world.GetComponentForWrite<EngineComponentTypesTest::EctLens>(e))
            entityTemplate.AddComponentAndUnremove<Description>(Description{lens->zoom});
    }
    static void Unpack(Entity e, World& world, EntityTemplate& entityTemplate) {
        const auto* desc =
            static_cast<const Description*>(entityTemplate.GetComponent(TypeHashOf<Description>(), true));
        if (!desc)
            return;
        if (auto* lens = world.GetComponentForWrite<EngineComponentTypesTest::EctLens>(e)) {
            lens->zoom = desc->zoom;
            return;
        }
        world.AddComponent<EngineComponentTypesTest::EctLens>(e, *desc);
    }
};
} // namespace Vant

namespace EngineComponentTypesTest {

void RegisterFixtureRecords() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterEngineDataComponentTypes(registry);
    Vant::RegisterEntityEventRecords(registry);
    // The vector's fields, which the ears' position is written through.
    Vant::RegisterDatabaseTypes(registry);
    Vant::Type* padded = registry.GetType<EctPadded>();
    if (padded->GetFields().empty()) {
        padded->AddField<std::uint8_t>("first", offsetof(EctPadded, first));
        padded->AddField<std::uint64_t>("wide", offsetof(EctPadded, wide));
        padded->AddField<std::uint8_t>("last", offsetof(EctPadded, last));
    }
    Vant::Type* transient = registry.GetType<EctTransient>();
    if (transient->GetFields().empty()) {
        transient->AddField<int>("value", offsetof(EctTransient, value));
        transient->AddFlags(Vant::TypeFlags::LayoutExempt);
    }
    Vant::Type* desc = registry.GetType<EctLensDesc>();
    if (desc->GetFields().empty())
        desc->AddField<float>("zoom", offsetof(EctLensDesc, zoom));
}

template <class T> std::int32_t IdOf(World& world) {
    return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<T>()));
}

template <class T> Vant::ComponentManager<T>& ManagerOf(World& world) {
    return *static_cast<Vant::ComponentManager<T>*>(world.GetEcs().FindComponentManager(Vant::TypeHashOf<T>()));
}

template <class T> std::vector<unsigned char> BytesOf(const T& value) {
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

template <class... W> std::vector<unsigned char> Words(W... words) {
    std::vector<unsigned char> bytes;
    (
        [&] {
            unsigned char raw[sizeof(words)];
            std::memcpy(raw, &words, sizeof(words));
            bytes.insert(bytes.end(), raw, raw + sizeof(words));
        }(),
        ...);
    return bytes;
}

enum class Ops { None, Bytewise };

struct Row {
    const char* name;
    std::uint32_t hash;
    std::uint32_t size;
    Ops ops;
    // What a new value holds, where the bytes are the type's business; trailing padding is left out.
    std::vector<unsigned char> initial;
    // Built through the manager and as a template's initial value.
    std::vector<unsigned char> (*constructed)(const ComponentManagerBase& manager);
    std::vector<unsigned char> (*templateInitial)();
    // Move and copy both give the source's bytes and leave the source as it was.
    bool (*copiesBytewise)(const ComponentManagerBase& manager);
};

template <class T> std::vector<unsigned char> ConstructThrough(const ComponentManagerBase& manager) {
    if (manager.GetComponentSize() == 0)
        return {};
    alignas(T) unsigned char slot[sizeof(T)];
    std::memset(slot, 0xAB, sizeof(slot));
    manager.Construct(slot);
    return std::vector<unsigned char>(slot, slot + sizeof(T));
}

template <class T> bool CopiesBytewise(const ComponentManagerBase& manager) {
    unsigned char source[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        source[i] = static_cast<unsigned char>(0x11 * (i + 1));
    unsigned char before[sizeof(T)];
    std::memcpy(before, source, sizeof(T));
    alignas(T) unsigned char copied[sizeof(T)];
    alignas(T) unsigned char moved[sizeof(T)];
    std::memset(copied, 0xAB, sizeof(T));
    std::memset(moved, 0xAB, sizeof(T));
    manager.CopyConstruct(copied, source);
    manager.MoveConstruct(moved, source);
    return std::memcmp(copied, before, sizeof(T)) == 0 && std::memcmp(moved, before, sizeof(T)) == 0 &&
           std::memcmp(source, before, sizeof(T)) == 0;
}

template <class T> std::vector<unsigned char> TemplateInitial() {
    if constexpr (std::is_empty_v<T>) {
        return {};
    } else {
        EntityTemplate entityTemplate;
        return BytesOf(*entityTemplate.AddComponentAndUnremove<T>());
    }
}

#define ECT_ROW(T, hash, size, ops, ...)                                                                               \
    Row {                                                                                                              \
#T, hash, size, ops, __VA_ARGS__, &ConstructThrough < Vant::T>, &TemplateInitial < Vant::T>,                   \
            &CopiesBytewise < Vant::T>                                                                                 \
    }

const std::uint32_t kEmptyTextHash = 0x811C9DC5u;

std::vector<Row> EngineRows() {
    return {
        ECT_ROW(PhysicsKinematicComponent, 0x871A046A, 0, Ops::None, {}),
        ECT_ROW(PhysicsDynamicComponent, 0xC72C209A, 0, Ops::None, {}),
        ECT_ROW(PhysicsStaticComponent, 0x8D35FD0F, 0, Ops::None, {}),
        ECT_ROW(SpawnPointComponent, 0xEDCDD45D, 8, Ops::Bytewise, {}),
        ECT_ROW(TypeComponent, 0xD5813D88, 8, Ops::Bytewise, Words(std::uint64_t{0})),
        ECT_ROW(EffectReferenceComponent, 0xDDDA0684, 4, Ops::Bytewise, Words(0xFFFFFFFFu)),
        ECT_ROW(IsAudibleComponent, 0x1DE7C7C0, 0, Ops::None, {}),
        ECT_ROW(EarsComponent, 0xB3252BCF, 16, Ops::Bytewise,
                Words(std::uint64_t{0}, 0u, std::uint8_t{1}, std::uint8_t{0})),
        ECT_ROW(CameraShakeComponent, 0x84246E07, 28, Ops::Bytewise,
                Words(std::uint64_t{0}, 2.0f, 10.0f, 10.0f, 0.0f, 30.0f)),
        ECT_ROW(CameraFeedbackShakeComponent, 0x7E8ED960, 8, Ops::Bytewise, Words(2.0f, 10.0f)),
        ECT_ROW(ShockWaveComponent, 0x27C40C67, 16, Ops::Bytewise, Words(0u, 0.0f, 0.0f, std::uint8_t{0})),
        ECT_ROW(PlayerReferenceComponent, 0x26D51EF8, 8, Ops::Bytewise, Words(0, 0u)),
    };
}

#undef ECT_ROW

class EngineComponentTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFixtureRecords(); }
};

// Every engine data type in one world: its id fits a mask and owns exactly its bit, the manager
// holds the type's size, hash and operations (none at all for a type without data, one bytewise
// copy for both move and copy, no destructor), a new value holds the documented initial bytes
// whether built by the store or as a template's value, and the serializer finds one entry by id
// and by hash. Nothing is reported: every record covers its type, and none of these operations
// stops the program.
TEST_F(EngineComponentTypes, EveryTypeIsRegisteredWithItsIdMaskSizeHashAndOperations) {
    const std::vector<Row> rows = EngineRows();
    ASSERT_EQ(rows.size(), Vant::GetEngineComponentTypes().size());

    World world;
    world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::MakeTypeHash("EctTouchedFirst"));
    {
        VantTest::LogCapture log;
        for (const Vant::EngineComponentType& type : Vant::GetEngineComponentTypes())
            EXPECT_TRUE(type.createManager(world)) << type.name;
        EXPECT_EQ(log.Take(), "");
    }

    std::vector<bool> idsSeen(256, false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const Vant::EngineComponentType& type = Vant::GetEngineComponentTypes()[i];
        EXPECT_STREQ(type.name, row.name);
        EXPECT_EQ(Vant::ToUint(type.typeHash), row.hash);
        EXPECT_EQ(Vant::FindEngineComponentType(type.typeHash), &type);

        const ComponentManagerBase* manager = world.GetEcs().FindComponentManager(type.typeHash);
        ASSERT_NE(manager, nullptr);
        const std::int32_t id = manager->GetComponentId();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 256);
        EXPECT_FALSE(idsSeen[static_cast<std::size_t>(id)]) << "id " << id << " given twice";
        idsSeen[static_cast<std::size_t>(id)] = true;
        EXPECT_EQ(world.GetEcs().GetComponentManager(id), manager);
        int bits = 0;
        for (std::uint32_t bit = 0; bit < 256; ++bit)
            bits += manager->GetComponentMask().Test(bit) ? 1 : 0;
        EXPECT_EQ(bits, 1);
        EXPECT_TRUE(manager->GetComponentMask().Test(static_cast<std::uint32_t>(id)));
        EXPECT_EQ(manager->GetTypeHash(), type.typeHash);
        EXPECT_EQ(manager->GetComponentSize(), row.size);

        const Vant::ComponentTypeOps& ops = manager->GetOps();
        EXPECT_EQ(ops.destroy, &Vant::Detail::ComponentNoDestroy);
        if (row.ops == Ops::None) {
            EXPECT_EQ(ops.construct, &Vant::Detail::ComponentNoConstruct);
            EXPECT_EQ(ops.moveConstruct, &Vant::Detail::ComponentNoMove);
            EXPECT_EQ(ops.copyConstruct, &Vant::Detail::ComponentNoCopy);
        } else {
            EXPECT_NE(ops.construct, &Vant::Detail::ComponentNoConstruct);
            EXPECT_TRUE(row.copiesBytewise(*manager));
        }
        if (!row.initial.empty()) {
            std::vector<unsigned char> constructed = row.constructed(*manager);
            std::vector<unsigned char> templated = row.templateInitial();
            constructed.resize(row.initial.size());
            templated.resize(row.initial.size());
            EXPECT_EQ(constructed, row.initial);
            EXPECT_EQ(templated, row.initial);
        }

        const ComponentSerializer& serializer = world.GetComponentSerializer();
        EXPECT_EQ(serializer.GetComponentId(type.typeHash), id);
        EXPECT_EQ(serializer.GetEntryTypeHash(id), type.typeHash);
        const ComponentSerializer::Entry& entry = serializer.GetEntries()[static_cast<std::size_t>(id)];
        EXPECT_EQ(entry.componentId, id);
        EXPECT_TRUE(entry.addedByWorld);
        EXPECT_TRUE(entry.pack && entry.unpack && entry.registerInStore);

        // A copy through the record never stops the program; what it yields is the value's bytes.
        const Vant::Type* record = Vant::TypeRegistry::GetInstance()->FindType(type.typeHash);
        ASSERT_NE(record, nullptr);
        std::vector<unsigned char> built(record->GetSize()), copied(record->GetSize());
        record->Construct(built.data());
        record->CopyConstruct(copied.data(), built.data());
        EXPECT_EQ(copied, built);
    }

    // The snapshot path: each type's storage in a bare store, with the same size and hash.
    Vant::Ecs snapshot;
    for (const Vant::EngineComponentType& type : Vant::GetEngineComponentTypes()) {
        EXPECT_TRUE(type.registerInStore(snapshot));
        const ComponentManagerBase* filed = snapshot.FindComponentManager(type.typeHash);
        ASSERT_NE(filed, nullptr) << type.name;
        EXPECT_EQ(filed->GetComponentSize(), world.GetEcs().FindComponentManager(type.typeHash)->GetComponentSize());
    }
    EXPECT_EQ(Vant::FindEngineComponentType(Vant::MakeTypeHash("TransformComponent")), nullptr);
}

// The values the types are made with that bytes cannot show, and the camera shake's clock.
TEST_F(EngineComponentTypes, InitialValuesAndTheShakeClock) {
    const Vant::SpawnPointComponent spawn;
    EXPECT_EQ(spawn.blueprint.GetHash(), kEmptyTextHash);
    EXPECT_FALSE(spawn.disabled);
    EXPECT_EQ(spawn.blueprint.GetString(), std::string());

    struct Step {
        float time;
        float dt;
        float expected;
    };
    const Step steps[] = {{0.5f, 1.0f, 1.5f}, {0.5f, -1.0f, 0.0f}, {1.5f, 1.0f, 2.0f}, {2.0f, 0.0f, 2.0f}};
    for (const Step& step : steps) {
        Vant::CameraShakeComponent shake;
        shake.time = step.time;
        shake.Advance(step.dt);
        EXPECT_FLOAT_EQ(shake.time, step.expected) << step.time << " + " << step.dt;
    }
}

// Written under the reflected names and read back, through text and binary archives.
template <class T> void ExpectRoundTrip(T source, const char* firstKey, bool (*same)(const T&, const T&)) {
    SCOPED_TRACE(Vant::GetStaticTypeName<T>());
    const Vant::Type& type = *Vant::TypeRegistry::GetInstance()->FindType(Vant::TypeHashOf<T>());
    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(type, "v", &source));
    }
    EXPECT_NE(tree.FindChild((std::string("v/") + firstKey).c_str()), nullptr) << firstKey;
    {
        T back;
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(type, "v", &back));
        EXPECT_TRUE(same(source, back)) << "text";
    }
    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(type, "v", &source));
    }
    stream.Seek(0, 0);
    T back;
    Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
    ASSERT_TRUE(reader.SerializeValue(type, "v", &back));
    EXPECT_TRUE(same(source, back)) << "binary";
}

TEST_F(EngineComponentTypes, ValuesRoundTripThroughArchives) {
    Vant::SpawnPointComponent spawn;
    spawn.blueprint = Vant::IdString("ect_mech_blueprint");
    spawn.disabled = true;
    ExpectRoundTrip<Vant::SpawnPointComponent>(spawn, "blueprint", [](const auto& a, const auto& b) {
        return a.blueprint == b.blueprint && a.disabled == b.disabled;
    });

    Vant::EarsComponent ears;
    ears.lastPos = Vant::Math::Vector3(1.0f, -2.0f, 3.5f);
    ears.active = false;
    ears.alwaysForward = true;
    ExpectRoundTrip<Vant::EarsComponent>(ears, "alwaysForward", [](const auto& a, const auto& b) {
        return a.lastPos.x == b.lastPos.x && a.lastPos.y == b.lastPos.y && a.lastPos.z == b.lastPos.z &&
               a.active == b.active && a.alwaysForward == b.alwaysForward;
    });

    Vant::CameraShakeComponent shake;
    shake.group = Vant::IdString("ect_shake_group");
    shake.time = 0.25f;
    shake.duration = 4.0f;
    shake.power = 3.0f;
    shake.radius = 7.0f;
    shake.falloff_radius = 2.0f;
    shake.frequency = 12.0f;
    ExpectRoundTrip<Vant::CameraShakeComponent>(shake, "falloff_radius", [](const auto& a, const auto& b) {
        return a.group == b.group && a.time == b.time && a.duration == b.duration && a.power == b.power &&
               a.radius == b.radius && a.falloff_radius == b.falloff_radius && a.frequency == b.frequency;
    });

    const Vant::ShockWaveComponent wave{900u, 12.5f, 30.0f, true};
    ExpectRoundTrip<Vant::ShockWaveComponent>(wave, "unlimited", [](const auto& a, const auto& b) {
        return a.power == b.power && a.speed == b.speed && a.radius == b.radius && a.unlimited == b.unlimited;
    });

    // The text form names the types, so the mask holds registered types only.
    Vant::TypeIds& typeIds = Vant::TypeIds::GetInstance();
    const std::uint64_t types = Vant::TypeIds::ToMask(typeIds.GetOrCreateTypeId("round_trip_crate")) |
                                Vant::TypeIds::ToMask(typeIds.GetOrCreateTypeId("round_trip_wall"));
    ExpectRoundTrip<Vant::TypeComponent>(Vant::TypeComponent{types}, "type",
                                         [](const auto& a, const auto& b) { return a.type == b.type; });
    ExpectRoundTrip<Vant::PlayerReferenceComponent>(
        Vant::PlayerReferenceComponent{3, 2u}, "player_id", [](const auto& a, const auto& b) {
            return a.reference_type == b.reference_type && a.player_id == b.player_id;
        });
    ExpectRoundTrip<Vant::CameraFeedbackShakeComponent>(
        Vant::CameraFeedbackShakeComponent{0.5f, 40.0f}, "power",
        [](const auto& a, const auto& b) { return a.duration == b.duration && a.power == b.power; });
    Vant::EffectReferenceComponent reference;
    reference.owner = Entity(0x00400007u);
    ExpectRoundTrip<Vant::EffectReferenceComponent>(reference, "owner",
                                                    [](const auto& a, const auto& b) { return a.owner == b.owner; });
}

// Creating a manager twice makes one (the second call answers false and hooks nothing more); each
// world gets its own. The world's three hooks are the first entries of their lists, with id 1, and
// a typed observer added later gets id 2.
TEST_F(EngineComponentTypes, CreateComponentManagerMakesOnePerWorld) {
    World first;
    World second;
    EXPECT_TRUE(first.CreateComponentManager<Vant::EarsComponent>());
    EXPECT_FALSE(first.CreateComponentManager<Vant::EarsComponent>());
    EXPECT_TRUE(second.CreateComponentManager<Vant::EarsComponent>());

    auto& mine = ManagerOf<Vant::EarsComponent>(first);
    EXPECT_NE(&mine, &ManagerOf<Vant::EarsComponent>(second));
    EXPECT_EQ(first.GetEcs().GetRegistrationOrder().size(), 1u);
    EXPECT_EQ(mine.GetCreatedObservers().GetCount(), 1u);
    EXPECT_EQ(mine.GetRemovedObservers().GetCount(), 1u);
    EXPECT_EQ(mine.GetMovedObservers().GetCount(), 1u);
    EXPECT_EQ(mine.GetCreatedObservers().GetEntries()[0].handle, 1u);
    EXPECT_EQ(mine.GetRemovedObservers().GetEntries()[0].handle, 1u);
    EXPECT_EQ(mine.GetMovedObservers().GetEntries()[0].handle, 1u);
    EXPECT_EQ(mine.AddCreateObserver([](Entity, Vant::EarsComponent*) {}), 2u);
    EXPECT_EQ(mine.AddRemoveObserver([](Entity, Vant::EarsComponent*) {}), 2u);
    EXPECT_EQ(mine.AddCreateObserver([](Entity, Vant::EarsComponent*) {}), 3u);
}

// A type that would get id 256 is refused with the standard error, and the world is left without
// a manager for it; the manager made for it is let go.
TEST_F(EngineComponentTypes, CreateComponentManagerBeyondTheIdLimitLeavesNoManager) {
    World world;
    for (int i = 0; i < 256; ++i)
        world.GetEcs().GetComponentIdRegistry().GetOrAddId(
            Vant::MakeTypeHash(("EctFiller" + std::to_string(i)).c_str()));
    VantTest::LogCapture quiet;
    EXPECT_THROW(world.CreateComponentManager<Vant::TypeComponent>(), std::out_of_range);
    EXPECT_NE(quiet.Take().find("TypeComponent"), std::string::npos);
    EXPECT_EQ(world.GetEcs().FindComponentManager(Vant::TypeHashOf<Vant::TypeComponent>()), nullptr);
    EXPECT_EQ(world.GetComponentSerializer().GetComponentId(Vant::TypeHashOf<Vant::TypeComponent>()), -1);
}

// A system's observer runs after the world's hook: when it is called, the created event for the
// entity is already queued on both buses, once. Its typed argument is the new component. Removing
// the component calls the typed remove observer with the component before it goes.
TEST_F(EngineComponentTypes, TheWorldsEventIsQueuedBeforeASystemObserverRuns) {
    World world;
    ASSERT_TRUE(world.CreateComponentManager<Vant::ShockWaveComponent>());
    const std::int32_t id = IdOf<Vant::ShockWaveComponent>(world);
    auto& manager = ManagerOf<Vant::ShockWaveComponent>(world);
    Vant::WorldEventBuses& buses = world.GetEntityEventBus();

    std::vector<std::string> calls;
    manager.AddCreateObserver([&](Entity e, Vant::ShockWaveComponent* wave) {
        calls.push_back("created " + std::to_string(e.GetHandle()) + " power " + std::to_string(wave->power) +
                        " queued " + std::to_string(buses.GetSystemBus().GetPending().size()) + "/" +
                        std::to_string(buses.GetComponentBus().GetPending().size()));
    });
    manager.AddRemoveObserver([&](Entity e, Vant::ShockWaveComponent* wave) {
        calls.push_back("removed " + std::to_string(e.GetHandle()) + " power " + std::to_string(wave->power));
    });

    Vant::ShockWaveComponent source;
    source.power = 7;
    const Entity e = world.CreateEntity();
    const std::string h = std::to_string(e.GetHandle());
    Vant::ShockWaveComponent* added = world.AddComponent<Vant::ShockWaveComponent>(e, source);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, world.GetComponentForWrite<Vant::ShockWaveComponent>(e));
    EXPECT_EQ(calls, (std::vector<std::string>{"created " + h + " power 7 queued 1/1"}));

    std::vector<std::string> delivered;
    Vant::WorldEventNode systemNode;
    Vant::WorldEventNode::AttachToBus(&buses, &systemNode);
    systemNode.Subscribe<Vant::ComponentCreatedEvent>([&](Vant::ComponentCreatedEvent& event) {
        delivered.push_back(std::to_string(event.GetEntity().GetHandle()) + " " + std::to_string(event.m_componentId));
    });
    Vant::EventDispatchSystem::Update(buses, 0.0f);
    EXPECT_EQ(delivered, (std::vector<std::string>{h + " " + std::to_string(id)}));

    ASSERT_TRUE(world.GetEcs().RemoveComponent(e, id));
    EXPECT_EQ(calls.back(), "removed " + h + " power 7");
}

// Adding a typed component to an entity that has one, or to a dead entity, does nothing at all:
// no source applied, no observer, no event.
TEST_F(EngineComponentTypes, AddComponentRefusesAPresentComponentAndADeadEntity) {
    World world;
    ASSERT_TRUE(world.CreateComponentManager<Vant::CameraShakeComponent>());
    int created = 0;
    ManagerOf<Vant::CameraShakeComponent>(world).AddCreateObserver(
        [&](Entity, Vant::CameraShakeComponent*) { ++created; });

    Vant::CameraShakeComponent strong;
    strong.power = 50.0f;
    const Entity e = world.CreateEntity();
    ASSERT_NE(world.AddComponent<Vant::CameraShakeComponent>(e, strong), nullptr);
    const std::size_t queued = world.GetEntityEventBus().GetSystemBus().GetPending().size();

    Vant::CameraShakeComponent weak;
    weak.power = 1.0f;
    EXPECT_EQ(world.AddComponent<Vant::CameraShakeComponent>(e, weak), nullptr);
    EXPECT_FLOAT_EQ(world.GetComponent<Vant::CameraShakeComponent>(e)->power, 50.0f);

    const Entity dead = world.CreateEntity();
    world.DestroyEntity(dead);
    EXPECT_EQ(world.AddComponent<Vant::CameraShakeComponent>(dead, weak), nullptr);

    EXPECT_EQ(created, 1);
    EXPECT_EQ(world.GetEntityEventBus().GetSystemBus().GetPending().size(), queued);
}

// Presence form: a tag packs as present and unpacks as a new tag with the observers told once; an
// entity without it leaves the template alone. Copy form: the values travel both ways, a template
// that holds the type keeps its value, and unpacking onto an entity that has one overwrites it
// without telling anyone.
TEST_F(EngineComponentTypes, PresenceAndCopyFormsPackAndUnpack) {
    World world;
    ASSERT_TRUE(world.CreateComponentManager<Vant::IsAudibleComponent>());
    ASSERT_TRUE(world.CreateComponentManager<Vant::SpawnPointComponent>());
    const std::int32_t audible = IdOf<Vant::IsAudibleComponent>(world);
    const std::int32_t spawn = IdOf<Vant::SpawnPointComponent>(world);
    int audibleCreated = 0;
    int spawnCreated = 0;
    ManagerOf<Vant::IsAudibleComponent>(world).AddCreateObserver(
        [&](Entity, Vant::IsAudibleComponent*) { ++audibleCreated; });
    ManagerOf<Vant::SpawnPointComponent>(world).AddCreateObserver(
        [&](Entity, Vant::SpawnPointComponent*) { ++spawnCreated; });
    const ComponentSerializer& serializer = world.GetComponentSerializer();

    const Entity bare = world.CreateEntity();
    EntityTemplate untouched;
    serializer.Pack(audible, bare, world, untouched);
    serializer.Pack(spawn, bare, world, untouched);
    EXPECT_EQ(untouched.GetComponent(Vant::TypeHashOf<Vant::IsAudibleComponent>(), false), nullptr);
    EXPECT_EQ(untouched.GetComponent(Vant::TypeHashOf<Vant::SpawnPointComponent>(), false), nullptr);

    const Entity source = world.CreateEntity();
    Vant::SpawnPointComponent point;
    point.blueprint = Vant::IdString(0x1234u);
    point.disabled = true;
    ASSERT_NE(world.AddComponent<Vant::SpawnPointComponent>(source, point), nullptr);
    ASSERT_NE(world.AddComponent<Vant::IsAudibleComponent>(source, Vant::IsAudibleComponent{}), nullptr);
    EntityTemplate packed;
    serializer.Pack(audible, source, world, packed);
    serializer.Pack(spawn, source, world, packed);
    EXPECT_NE(packed.GetComponent(Vant::TypeHashOf<Vant::IsAudibleComponent>(), false), nullptr);
    const auto* packedPoint = static_cast<const Vant::SpawnPointComponent*>(
        packed.GetComponent(Vant::TypeHashOf<Vant::SpawnPointComponent>(), false));
    ASSERT_NE(packedPoint, nullptr);
    EXPECT_EQ(packedPoint->blueprint.GetHash(), 0x1234u);
    EXPECT_TRUE(packedPoint->disabled);

    world.GetComponentForWrite<Vant::SpawnPointComponent>(source)->disabled = false;
    serializer.Pack(spawn, source, world, packed);
    EXPECT_TRUE(packedPoint->disabled) << "a template keeps the value it holds";

    const Entity target = world.CreateEntity();
    audibleCreated = spawnCreated = 0;
    serializer.Unpack(audible, target, world, packed);
    serializer.Unpack(spawn, target, world, packed);
    EXPECT_EQ(audibleCreated, 1);
    EXPECT_EQ(spawnCreated, 1);
    EXPECT_TRUE(world.GetEcs().GetSignature(target).Test(static_cast<std::uint32_t>(audible)));
    EXPECT_EQ(world.GetComponent<Vant::SpawnPointComponent>(target)->blueprint.GetHash(), 0x1234u);

    Vant::SpawnPointComponent* live = world.GetComponentForWrite<Vant::SpawnPointComponent>(target);
    live->blueprint = Vant::IdString(0x99u);
    live->disabled = false;
    serializer.Unpack(audible, target, world, packed);
    serializer.Unpack(spawn, target, world, packed);
    EXPECT_EQ(live->blueprint.GetHash(), 0x1234u);
    EXPECT_TRUE(live->disabled);
    EXPECT_EQ(audibleCreated, 1);
    EXPECT_EQ(spawnCreated, 1);
}

// Transient form: the entity's value never reaches a template, and no layout report is made for
// it, while a template that holds one still writes it. Data-type form: the template holds the
// description, the entry is found under both hashes with the description's as its own, and
// unpacking builds the component from the description with the observers told once.
TEST_F(EngineComponentTypes, TransientAndDataTypeForms) {
    World world;
    {
        VantTest::LogCapture log;
        ASSERT_TRUE(world.CreateComponentManager<EctTransient>());
        ASSERT_TRUE(world.CreateComponentManager<EctLens>());
        EXPECT_EQ(log.Take(), "");
    }
    const ComponentSerializer& serializer = world.GetComponentSerializer();
    const std::int32_t transient = IdOf<EctTransient>(world);
    const std::int32_t lens = IdOf<EctLens>(world);

    const Entity e = world.CreateEntity();
    ASSERT_NE(world.AddComponent<EctTransient>(e, EctTransient{5}), nullptr);
    EntityTemplate packed;
    serializer.Pack(transient, e, world, packed);
    EXPECT_EQ(packed.GetComponent(Vant::TypeHashOf<EctTransient>(), false), nullptr);
    packed.AddComponentAndUnremove<EctTransient>(EctTransient{9});
    serializer.Unpack(transient, e, world, packed);
    EXPECT_EQ(world.GetComponent<EctTransient>(e)->value, 9);

    const TypeHash lensHash = Vant::TypeHashOf<EctLens>();
    const TypeHash descHash = Vant::TypeHashOf<EctLensDesc>();
    EXPECT_EQ(serializer.GetComponentId(lensHash), lens);
    EXPECT_EQ(serializer.GetComponentId(descHash), lens);
    EXPECT_EQ(serializer.GetEntryTypeHash(lens), descHash);

    ASSERT_NE(world.AddComponent<EctLens>(e, EctLensDesc{3.0f}), nullptr);
    EntityTemplate described;
    serializer.Pack(lens, e, world, described);
    EXPECT_EQ(described.GetComponent(lensHash, false), nullptr);
    const auto* desc = static_cast<const EctLensDesc*>(described.GetComponent(descHash, false));
    ASSERT_NE(desc, nullptr);
    EXPECT_FLOAT_EQ(desc->zoom, 3.0f);

    int created = 0;
    ManagerOf<EctLens>(world).AddCreateObserver([&](Entity, EctLens* made) {
        ++created;
        EXPECT_TRUE(made->dirty);
    });
    const Entity target = world.CreateEntity();
    serializer.Unpack(lens, target, world, described);
    ASSERT_NE(world.GetComponent<EctLens>(target), nullptr);
    EXPECT_FLOAT_EQ(world.GetComponent<EctLens>(target)->zoom, 3.0f);
    serializer.Unpack(lens, target, world, described);
    EXPECT_EQ(created, 1);
}

// A stored form whose fields leave bytes uncovered is reported by name at each world's
// registration, and registered all the same.
TEST_F(EngineComponentTypes, APaddedTypeIsReportedNotFullySerializableInEachWorld) {
    for (int round = 0; round < 2; ++round) {
        World world;
        VantTest::LogCapture log;
        EXPECT_TRUE(world.CreateComponentManager<EctPadded>());
        const std::string text = log.Take();
        const std::string message = " Component EctPadded is not fully serializable.";
        const std::size_t at = text.find(message);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(message, at + 1), std::string::npos) << "once: " << text;
        EXPECT_NE(text.find("engine/vant/entity/ComponentSerializer"), std::string::npos) << text;
        const std::int32_t id = IdOf<EctPadded>(world);
        EXPECT_EQ(world.GetComponentSerializer().GetComponentId(Vant::TypeHashOf<EctPadded>()), id);
        EXPECT_NE(world.GetEcs().GetComponentManager(id), nullptr);
    }
}

// The type searches: the filter keeps the input order and skips entities without types, dead ones
// and those missing a bit; the search visits every typed entity. The default policy forwards to the
// world, the base policy finds nothing.
TEST_F(EngineComponentTypes, EntitiesAreFilteredAndFoundByEveryBitOfTheirTypeMask) {
    World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    ASSERT_TRUE(world.CreateComponentManager<Vant::TypeComponent>());
    const std::uint64_t kTypes[] = {0b011, 0b001, 0b111, 0, 0b110};
    Vant::Vector<Entity> typed;
    for (const std::uint64_t bits : kTypes) {
        const Entity e = world.CreateEntity();
        ASSERT_NE(world.AddComponent<Vant::TypeComponent>(e, Vant::TypeComponent{bits}), nullptr);
        typed.push_back(e);
    }
    const Entity untyped = world.CreateEntity();
    const Entity dead = world.CreateEntity();
    world.AddComponent<Vant::TypeComponent>(dead, Vant::TypeComponent{~0ull});
    world.DestroyEntity(dead);

    struct Case {
        std::uint64_t mask;
        std::vector<int> expected; // indices into kTypes, in input order
    };
    const Case cases[] = {{0b001, {0, 1, 2}}, {0b011, {0, 2}}, {0b110, {2, 4}}, {0, {0, 1, 2, 3, 4}}, {0b1000, {}}};
    Vant::Vector<Entity> input = {typed[4], untyped, typed[0], dead, typed[1], typed[2], typed[3]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<Entity> expected;
        for (const Entity e : input)
            for (int i : c.expected)
                if (typed[i] == e)
                    expected.push_back(e);
        Vant::Vector<Entity> filtered = {untyped}; // appended to, never cleared
        world.GetCustomizer().FilterEntitiesByType(world, filtered, input, c.mask);
        ASSERT_EQ(filtered.size(), expected.size() + 1);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), filtered.begin() + 1));

        Vant::Vector<Entity> found;
        world.GetCustomizer().FindEntitiesByType(world, found, c.mask);
        std::vector<Entity> sortedFound(found.begin(), found.end());
        std::vector<Entity> wanted;
        for (int i : c.expected)
            wanted.push_back(typed[i]);
        const auto byHandle = [](Entity a, Entity b) { return a.GetHandle() < b.GetHandle(); };
        std::sort(sortedFound.begin(), sortedFound.end(), byHandle);
        std::sort(wanted.begin(), wanted.end(), byHandle);
        EXPECT_EQ(sortedFound, wanted);
    }

    Vant::WorldCustomizer base;
    Vant::Vector<Entity> none;
    base.FilterEntitiesByType(world, none, input, 0);
    base.FindEntitiesByType(world, none, 0);
    EXPECT_TRUE(none.empty());
}

} // namespace EngineComponentTypesTest
