#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace WorldSpawnTest {

using Vant::ComponentMask;
using Vant::Entity;
using Vant::EntityTemplate;
using Vant::SharedPtr;
using Vant::Transform;
using Vant::TransformComponent;
using Vant::World;

struct SpawnHealth {
    int hp = 0;
};
struct SpawnArmour {
    int plates = 0;
};
struct SpawnSpeed {
    int value = 0;
};

// Hierarchy of the default customizer, with every template attachment noted in the shared log.
class SpawnRecordingCustomizer : public Vant::DefaultWorldCustomizer {
public:
    explicit SpawnRecordingCustomizer(std::vector<std::string>* log) : m_log(log) {}
    void AttachFromTemplate(World& world, Entity child, Entity parent, const EntityTemplate& childTemplate) override {
        m_log->push_back("attach " + std::to_string(child.GetIndex()) + " to " + std::to_string(parent.GetIndex()));
        DefaultWorldCustomizer::AttachFromTemplate(world, child, parent, childTemplate);
    }

private:
    std::vector<std::string>* m_log;
};

class WorldSpawning : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (registry.GetType<SpawnHealth>()->GetFields().empty())
            registry.GetType<SpawnHealth>()->AddField<int>("hp", offsetof(SpawnHealth, hp));
        if (registry.GetType<SpawnArmour>()->GetFields().empty())
            registry.GetType<SpawnArmour>()->AddField<int>("plates", offsetof(SpawnArmour, plates));
        if (registry.GetType<SpawnSpeed>()->GetFields().empty())
            registry.GetType<SpawnSpeed>()->AddField<int>("value", offsetof(SpawnSpeed, value));
    }

    WorldSpawning() : world(Vant::MakeUnique<SpawnRecordingCustomizer>(Vant::GetAllocatorCore(), &log), {}) {
        Vant::TypeRegistry::GetInstance()->GetType<TransformComponent>();
        world.GetEcs().RegisterComponentType(Vant::TypeHashOf<TransformComponent>());
        Register<SpawnHealth>("health", [](const void* c) { return static_cast<const SpawnHealth*>(c)->hp; });
        Register<SpawnArmour>("armour", [](const void* c) { return static_cast<const SpawnArmour*>(c)->plates; });
        Register<SpawnSpeed>("speed", [](const void* c) { return static_cast<const SpawnSpeed*>(c)->value; });
    }

    // Each created notification logs the entity and the value the component holds by then.
    template <class T> void Register(const char* name, int (*read)(const void*)) {
        world.RegisterComponentManager<T>(Vant::ComponentManagerBase::Create());
        const std::int32_t id = IdOf<T>();
        std::vector<std::string>* out = &log;
        world.GetEcs().GetComponentManager(id)->GetCreatedObservers().Add([out, name, read](Entity e, void* data) {
            out->push_back(std::string(name) + " " + std::to_string(e.GetIndex()) + " = " + std::to_string(read(data)));
        });
    }
    template <class T> std::int32_t IdOf() {
        return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<T>()));
    }
    template <class T> ComponentMask MaskOf() { return ComponentMask::Of(static_cast<std::uint32_t>(IdOf<T>())); }
    template <class T> static T* Put(EntityTemplate& t, int value) {
        auto* added = t.AddComponentAndUnremove<T>();
        *reinterpret_cast<int*>(added) = value;
        return added;
    }
    template <class T> int ValueOf(Entity e) {
        const T* c = world.GetComponent<T>(e);
        return c ? *reinterpret_cast<const int*>(c) : -1;
    }
    std::vector<Entity> Children(Entity e) {
        Vant::Vector<Entity> out;
        world.GetChildren(e, out, false);
        return std::vector<Entity>(out.begin(), out.end());
    }

    std::vector<std::string> log;
    World world;
};

// A template with two children, the first with a child of its own: four entities; each child is
// attached before its components are applied, the grandchild is complete before its parent's
// second sibling starts, and every notification sees the template's value already filled in.
TEST_F(WorldSpawning, ApplyTemplateBuildsChildrenDepthFirstAndAnnouncesFilledValues) {
    EntityTemplate root, first, second, grandchild;
    Put<SpawnHealth>(root, 100);
    Put<SpawnArmour>(root, 3);
    Put<SpawnHealth>(first, 10);
    Put<SpawnSpeed>(grandchild, 7);
    Put<SpawnArmour>(second, 2);
    first.AddChild(grandchild);
    root.AddChild(first);
    root.AddChild(second);

    const Entity e = world.SpawnEntityFromTemplate(root, Transform::Identity(), ComponentMask::Full());
    EXPECT_EQ(world.GetEntityCount(), 4);
    const std::vector<Entity> children = Children(e);
    ASSERT_EQ(children.size(), 2u);
    const std::vector<Entity> grandchildren = Children(children[0]);
    ASSERT_EQ(grandchildren.size(), 1u);
    const auto at = [](Entity x) { return std::to_string(x.GetIndex()); };
    const std::vector<std::string> expected = {
        "health " + at(e) + " = 100",
        "armour " + at(e) + " = 3",
        "attach " + at(children[0]) + " to " + at(e),
        "health " + at(children[0]) + " = 10",
        "attach " + at(grandchildren[0]) + " to " + at(children[0]),
        "speed " + at(grandchildren[0]) + " = 7",
        "attach " + at(children[1]) + " to " + at(e),
        "armour " + at(children[1]) + " = 2",
    };
    EXPECT_EQ(log, expected);
    EXPECT_NE(world.GetComponent<TransformComponent>(e), nullptr);
}

// The mask limits what is added, filled and announced; an override mask applies to the children
// only and is cleared afterwards; a component the entity has already is refilled and announced again.
TEST_F(WorldSpawning, MasksOverridesAndRefills) {
    EntityTemplate parent, child;
    Put<SpawnHealth>(parent, 5);
    Put<SpawnArmour>(parent, 6);
    Put<SpawnHealth>(child, 7);
    Put<SpawnArmour>(child, 8);
    parent.AddChild(child);

    const Entity e = world.CreateEntity();
    Vant::ChildMaskOverride childMask{true, MaskOf<SpawnArmour>()};
    world.ApplyTemplate(e, parent, MaskOf<SpawnHealth>(), true, &childMask);
    EXPECT_FALSE(childMask.present);
    EXPECT_EQ(ValueOf<SpawnHealth>(e), 5);
    EXPECT_EQ(world.GetComponent<SpawnArmour>(e), nullptr);
    const std::vector<Entity> children = Children(e);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(world.GetComponent<SpawnHealth>(children[0]), nullptr);
    EXPECT_EQ(ValueOf<SpawnArmour>(children[0]), 8);
    EXPECT_EQ(log, (std::vector<std::string>{"health " + std::to_string(e.GetIndex()) + " = 5",
                                             "attach " + std::to_string(children[0].GetIndex()) + " to " +
                                                 std::to_string(e.GetIndex()),
                                             "armour " + std::to_string(children[0].GetIndex()) + " = 8"}));

    // Again, without children: the existing component is refilled and announced once more.
    world.GetComponentForWrite<SpawnHealth>(e)->hp = 1;
    log.clear();
    world.ApplyTemplate(e, parent, MaskOf<SpawnHealth>(), false, nullptr);
    EXPECT_EQ(ValueOf<SpawnHealth>(e), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"health " + std::to_string(e.GetIndex()) + " = 5"}));
}

// A component only a base blueprint gives is not part of the signature change: the serializer's
// unpack adds it, announcing it once; a type the template hides from its base is not added.
TEST_F(WorldSpawning, BaseComponentsComeThroughUnpackAndRemovedOnesStayAway) {
    auto base = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("spawn_base"));
    Put<SpawnSpeed>(*base, 4);
    Put<SpawnArmour>(*base, 9);
    EntityTemplate derived;
    Put<SpawnHealth>(derived, 1);
    derived.AddBase(base);
    derived.RemoveComponent(Vant::TypeHashOf<SpawnArmour>(), true);

    const Entity e = world.CreateEntity();
    world.ApplyTemplate(e, derived, ComponentMask::Full(), true, nullptr);
    EXPECT_EQ(ValueOf<SpawnHealth>(e), 1);
    EXPECT_EQ(ValueOf<SpawnSpeed>(e), 4);
    EXPECT_EQ(world.GetComponent<SpawnArmour>(e), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"health " + std::to_string(e.GetIndex()) + " = 1",
                                             "speed " + std::to_string(e.GetIndex()) + " = 4"}));

    EXPECT_EQ(world.GetTemplateMask(derived), MaskOf<SpawnHealth>());
    EntityTemplate unknown;
    unknown.AddComponentAndUnremove<Vant::SkeletonComponent>();
    EXPECT_THROW(world.GetTemplateMask(unknown), std::out_of_range);
}

// Capturing an entity: components of the mask, values equal to the base's stripped, children the
// filter rejects left out with their whole subtree, the others captured stripped as well.
TEST_F(WorldSpawning, CreateTemplateFromEntityFiltersAndStrips) {
    auto base = Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("capture_base"));
    Put<SpawnHealth>(*base, 50);
    EntityTemplate shape, kept, dropped, droppedChild;
    Put<SpawnHealth>(shape, 50);
    Put<SpawnArmour>(shape, 2);
    Put<SpawnSpeed>(kept, 3);
    Put<SpawnSpeed>(dropped, 4);
    Put<SpawnSpeed>(droppedChild, 5);
    dropped.AddChild(droppedChild);
    shape.AddChild(kept);
    shape.AddChild(dropped);
    const Entity e = world.SpawnEntityFromTemplate(shape, Transform::Identity(), ComponentMask::Full());
    const Entity droppedEntity = Children(e)[1];

    const ComponentMask mask = MaskOf<SpawnHealth>() | MaskOf<SpawnArmour>() | MaskOf<SpawnSpeed>();
    struct Reject {
        Entity entity;
    } reject{droppedEntity};
    Vant::EntityChildFilter filter{
        [](void* context, Entity child) { return child == static_cast<Reject*>(context)->entity; }, &reject};

    EntityTemplate captured;
    captured.AddBase(base);
    world.CreateTemplateFromEntity(captured, e, mask, filter, true);
    EXPECT_EQ(captured.GetComponents().Find(Vant::TypeHashOf<SpawnHealth>()), nullptr) << "equal to the base's";
    ASSERT_NE(captured.GetComponents().Find(Vant::TypeHashOf<SpawnArmour>()), nullptr);
    ASSERT_EQ(captured.GetOwnChildren().size(), 1u);
    const auto* speed = static_cast<const SpawnSpeed*>(
        captured.GetOwnChildren()[0]->GetComponents().Find(Vant::TypeHashOf<SpawnSpeed>()));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->value, 3);

    // The short form keeps every child; without strip the base-equal value stays.
    EntityTemplate all;
    world.CreateTemplateFromEntity(all, e, mask);
    EXPECT_EQ(all.GetOwnChildren().size(), 2u);
    EXPECT_EQ(all.GetOwnChildren()[1]->GetOwnChildren().size(), 1u);
    EntityTemplate unstripped;
    unstripped.AddBase(base);
    world.CreateTemplateFromEntity(unstripped, e, MaskOf<SpawnHealth>(), Vant::EntityChildFilter{}, false);
    EXPECT_NE(unstripped.GetComponents().Find(Vant::TypeHashOf<SpawnHealth>()), nullptr);
}

// Spawned entities carry the transform (world from local); a target without a transform component
// is given an identity one; a dead target is logged, never fatal.
TEST_F(WorldSpawning, SpawnPlacesEntitiesRelativeToTargets) {
    Transform place = Transform::Identity();
    place.position = Vant::Math::Vector3(1, 2, 3);
    const Entity e = world.SpawnEntity(place);
    ASSERT_NE(world.GetComponent<TransformComponent>(e), nullptr);
    EXPECT_EQ(world.GetComponent<TransformComponent>(e)->world.position.x, 1);

    const Entity target = world.CreateEntity();
    Transform offset = Transform::Identity();
    offset.position = Vant::Math::Vector3(0, 0, 5);
    const Entity placed = world.SpawnEntityAtTarget(target, offset);
    EXPECT_NE(world.GetComponent<TransformComponent>(target), nullptr);
    EXPECT_EQ(world.GetComponent<TransformComponent>(placed)->world.position.z, 5);

    world.GetComponentForWrite<TransformComponent>(target)->world.position = Vant::Math::Vector3(10, 0, 0);
    const Entity moved = world.SpawnEntityAtTarget(target, offset);
    EXPECT_EQ(world.GetComponent<TransformComponent>(moved)->world.position.x, 10);
    EXPECT_EQ(world.GetComponent<TransformComponent>(moved)->world.position.z, 5);

    world.DestroyEntity(target);
    Entity orphan;
    std::string logged;
    {
        VantTest::LogCapture capture;
        orphan = world.SpawnEntityAtTarget(target, offset);
        logged = capture.Take();
    }
    EXPECT_TRUE(world.IsAlive(orphan));
    EXPECT_EQ(world.GetComponent<TransformComponent>(orphan)->world.position.z, 5);
    EXPECT_NE(logged.find("not alive"), std::string::npos);

    const Entity child = world.SpawnChildEntity(e, Vant::StringHash(0u), offset);
    EXPECT_EQ(world.GetParent(child), e);
}

} // namespace WorldSpawnTest

#pragma GCC diagnostic pop
