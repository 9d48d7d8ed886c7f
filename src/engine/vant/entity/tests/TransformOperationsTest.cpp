#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/RootEntity.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/transform/TransformInstance.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace TransformOperationsTest {

using Vant::Entity;
using Vant::Transform;
using Vant::TransformComponent;
using Vant::Math::Quaternion;
using Vant::Math::Vector3;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

Transform Make(Vector3 position, Quaternion orientation = {}, Vector3 scale = Vector3::One()) {
    Transform t;
    t.position = position;
    t.orientation = orientation;
    t.scale = scale;
    return t;
}

Quaternion AboutAxis(Vector3 axis, float radians) {
    const float s = std::sin(radians / 2);
    return Quaternion(std::cos(radians / 2), axis.x * s, axis.y * s, axis.z * s);
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Rotations equal up to sign: compare the images of two axes.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, const char* what) {
    ExpectVectorNear(actual * Vector3::UnitX(), expected * Vector3::UnitX(), what);
    ExpectVectorNear(actual * Vector3::UnitY(), expected * Vector3::UnitY(), what);
}

TEST(TransformValues, ComposeAndRelativeTable) {
    const Quaternion quarterY = AboutAxis(Vector3::UnitY(), kHalfPi);
    struct Case {
        const char* name;
        Transform parent;
        Transform local;
        Vector3 worldPosition;
        Vector3 worldScale;
    };
    const Case cases[] = {
        {"identity parent", Transform(), Make({1, 2, 3}), {1, 2, 3}, {1, 1, 1}},
        {"translation adds", Make({10, 0, 0}), Make({1, 2, 3}), {11, 2, 3}, {1, 1, 1}},
        {"scale scales the offset", Make({10, 0, 0}, {}, {2, 2, 2}), Make({2, 0, 0}), {14, 0, 0}, {2, 2, 2}},
        {"per-axis scale", Make({}, {}, {1, 2, 3}), Make({1, 1, 1}, {}, {2, 2, 2}), {1, 2, 3}, {2, 4, 6}},
        // +90 degrees about Y turns +X to -Z.
        {"rotation turns the offset", Make({0, 5, 0}, quarterY), Make({1, 0, 0}), {0, 5, -1}, {1, 1, 1}},
        {"scale before rotation", Make({}, quarterY, {3, 1, 1}), Make({1, 0, 0}), {0, 0, -3}, {3, 1, 1}},
    };
    for (const Case& c : cases) {
        const Transform world = Transform::Combine(c.parent, c.local);
        ExpectVectorNear(world.position, c.worldPosition, c.name);
        ExpectVectorNear(world.scale, c.worldScale, c.name);
        ExpectSameRotation(world.orientation, c.parent.orientation * c.local.orientation, c.name);
        // The relative transform takes the world one back to the local one.
        const Transform back = Transform::Relative(c.parent, world);
        ExpectVectorNear(back.position, c.local.position, c.name);
        ExpectVectorNear(back.scale, c.local.scale, c.name);
        ExpectSameRotation(back.orientation, c.local.orientation, c.name);
    }
}

TEST(TransformValues, RotateDirectionAndAxesTable) {
    struct Case {
        const char* name;
        Vector3 axis;
        float radians;
        Vector3 xAxis;
    };
    const Case cases[] = {
        {"no angle", Vector3::UnitY(), 0.0f, {1, 0, 0}},
        {"half turn about Y", Vector3::UnitY(), std::numbers::pi_v<float>, {-1, 0, 0}},
        {"quarter about Z", Vector3::UnitZ(), kHalfPi, {0, 1, 0}},
        {"quarter about Y", Vector3::UnitY(), kHalfPi, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Transform t = Make({4, 5, 6}, {}, {2, 2, 2});
        t.Rotate(c.axis, c.radians);
        ExpectVectorNear(t.GetAxisX(), c.xAxis, c.name);
        ExpectVectorNear(t.position, {4, 5, 6}, c.name);
        ExpectVectorNear(t.scale, {2, 2, 2}, c.name);
    }
    // Rotation happens in the transform's own frame: after a quarter about Z (X now up), a quarter
    // about the own X (world up) carries the own Z onto world +X.
    Transform t;
    t.Rotate(Vector3::UnitZ(), kHalfPi);
    t.Rotate(Vector3::UnitX(), kHalfPi);
    ExpectVectorNear(t.GetAxisX(), {0, 1, 0}, "own frame X");
    ExpectVectorNear(t.GetAxisZ(), {1, 0, 0}, "own frame Z");
    Quaternion bare;
    Quaternion::Rotate(bare, Vector3::UnitZ(), kHalfPi);
    ExpectVectorNear(bare * Vector3::UnitX(), {0, 1, 0}, "bare quaternion");

    struct Direction {
        const char* name;
        Vector3 direction;
    };
    const Direction directions[] = {
        {"along -Z", {0, 0, -3}}, {"diagonal", {1, 1, 1}}, {"straight up", {0, 2, 0}}, {"straight down", {0, -1, 0}}};
    for (const Direction& d : directions) {
        Transform look = Make({1, 2, 3}, {}, {2, 2, 2});
        look.SetDirection(d.direction);
        Vector3 unit = d.direction;
        unit.Normalize();
        ExpectVectorNear(look.GetAxisX(), unit, d.name);
        EXPECT_NEAR(look.GetAxisY().Dot(look.GetAxisX()), 0.0f, 1e-4f) << d.name;
        ExpectVectorNear(look.position, {1, 2, 3}, d.name);
    }
}

class TransformWorldOperations : public ::testing::Test {
protected:
    TransformWorldOperations() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {}

    Entity Spawn(const Transform& local, Entity parent = Entity()) {
        const Entity e = world.CreateEntity();
        if (parent.IsValid())
            world.SetParent(e, parent);
        else
            world.SetParent(e, Entity()); // gives the entity its transform
        world.GetComponentForWrite<TransformComponent>(e)->local = local;
        return e;
    }
    TransformComponent& Of(Entity e) { return *world.GetComponentForWrite<TransformComponent>(e); }

    Vant::World world;
};

TEST_F(TransformWorldOperations, SetWorldTransformTable) {
    struct Case {
        const char* name;
        Transform parent; // identity with `hasParent` false: no parent
        bool hasParent;
        Transform target;
        Vector3 localPosition;
    };
    const Case cases[] = {
        {"root stores the target", Transform(), false, Make({3, 4, 5}), {3, 4, 5}},
        {"scaled parent", Make({10, 0, 0}, {}, {2, 2, 2}), true, Make({14, 0, 0}), {2, 0, 0}},
        {"turned parent", Make({0, 0, 0}, AboutAxis(Vector3::UnitY(), kHalfPi)), true, Make({0, 0, -1}), {1, 0, 0}},
        {"uneven scale",
         Make({1, 1, 1}, AboutAxis(Vector3::UnitX(), 0.3f), {1, 2, 4}),
         true,
         Make({3, -2, 5}, AboutAxis(Vector3::UnitZ(), 1.0f), {2, 2, 2}),
         {}},
    };
    for (const Case& c : cases) {
        const Entity parent = Spawn(c.parent);
        const Entity e = Spawn(Make({7, 7, 7}), c.hasParent ? parent : Entity());
        const Transform worldBefore = Of(e).world;
        world.SetWorldTransform(e, c.target);
        if (c.localPosition != Vector3())
            ExpectVectorNear(Of(e).local.position, c.localPosition, c.name);
        EXPECT_EQ(Of(e).world.position, worldBefore.position) << c.name << ": the world part waits for an update";
        // Updating lands the entity on the target.
        world.UpdateWorldTransform(e);
        ExpectVectorNear(Of(e).world.position, c.target.position, c.name);
        ExpectVectorNear(Of(e).world.scale, c.target.scale, c.name);
        ExpectSameRotation(Of(e).world.orientation, c.target.orientation, c.name);
    }
    // An entity without a transform is left alone.
    const Entity bare = world.CreateEntity();
    world.SetWorldTransform(bare, Make({1, 1, 1}));
    EXPECT_EQ(world.GetComponent<TransformComponent>(bare), nullptr);
}

TEST_F(TransformWorldOperations, LookAtTable) {
    struct Case {
        const char* name;
        Transform parent;
        Vector3 position;
        Vector3 target;
        Vector3 worldX; // expected world X axis after an update
    };
    const Quaternion quarterY = AboutAxis(Vector3::UnitY(), kHalfPi);
    const Case cases[] = {
        {"straight ahead", Transform(), {0, 0, 0}, {5, 0, 0}, {1, 0, 0}},
        {"behind", Transform(), {1, 0, 0}, {-4, 0, 0}, {-1, 0, 0}},
        {"under a turned parent", Make({0, 0, 0}, quarterY), {0, 0, 0}, {0, 0, 9}, {0, 0, 1}},
        {"under a moved parent", Make({10, 0, 0}), {0, 0, 0}, {10, 3, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Entity parent = Spawn(c.parent);
        const Entity e = Spawn(Make(c.position, {}, {3, 3, 3}), parent);
        world.LookAt(e, c.target);
        ExpectVectorNear(Of(e).local.position, c.position, c.name);
        ExpectVectorNear(Of(e).local.scale, {3, 3, 3}, c.name);
        world.UpdateWorldTransform(e);
        ExpectVectorNear(Of(e).world.GetAxisX(), c.worldX, c.name);
        ExpectVectorNear(Of(e).GetWorldAxisX(), c.worldX, c.name);
    }
    // A target on the entity itself gives no direction: the orientation stays (a look rotation of
    // the zero vector would not be a rotation at all).
    const Quaternion turned = AboutAxis(Vector3::UnitZ(), 0.7f);
    const Entity still = Spawn(Make({2, 2, 2}, turned));
    world.LookAt(still, {2, 2, 2});
    ExpectSameRotation(Of(still).local.orientation, turned, "no direction");
    Transform value = Make({}, turned);
    value.SetDirection(Vector3());
    ExpectSameRotation(value.orientation, turned, "no direction, value");
}

TEST_F(TransformWorldOperations, UpdatesWalkTheChainAndChildren) {
    const Entity a = Spawn(Make({1, 0, 0}));
    const Entity b = Spawn(Make({0, 1, 0}, {}, {2, 2, 2}), a);
    const Entity c = Spawn(Make({0, 0, 1}), b);
    Of(a).local.position = Vector3(100, 0, 0);
    Of(b).local.position = Vector3(0, 10, 0);
    // The grandchild brings its grandparent and parent up to date first.
    Transform out = Make({-1, -1, -1});
    world.GetWorldTransform(c, out);
    ExpectVectorNear(out.position, {100, 10, 2}, "grandchild");
    ExpectVectorNear(Of(a).world.position, {100, 0, 0}, "grandparent");
    ExpectVectorNear(Of(b).world.position, {100, 10, 0}, "parent");

    Of(a).local.position = Vector3(0, 0, 0);
    world.UpdateWorldTransform(a);
    world.UpdateChildrenWorldTransforms(a);
    ExpectVectorNear(Of(c).world.position, {0, 10, 2}, "children follow");

    const Entity bare = world.CreateEntity();
    Transform untouched = Make({9, 9, 9});
    world.GetWorldTransform(bare, untouched);
    EXPECT_EQ(untouched.position, Vector3(9, 9, 9));

    auto [transform, link] = world.GetTransformAndParent(c);
    EXPECT_EQ(transform, &Of(c));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->parent, b);
    auto [none, noLink] = world.GetTransformAndParent(Entity());
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noLink, nullptr);
}

TEST_F(TransformWorldOperations, BoneAttachmentIsTheReferenceFrame) {
    const Entity mech = Spawn(Make({10, 0, 0}, {}, {2, 2, 2}));
    const std::int32_t skeletonId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::SkeletonComponent>());
    auto* skeleton = static_cast<Vant::SkeletonComponent*>(world.GetEcs().AddComponentDefault(mech, skeletonId));
    Vant::SkeletonComponent::Bone arm;
    arm.name = "arm";
    arm.nameHash = Vant::StringHash("arm");
    arm.model.position = Vector3(0, 1, 0);
    skeleton->bones.push_back(arm);
    const Entity gun = world.CreateEntity();
    world.SetParentWithAttachment(gun, mech, Vant::StringHash("arm"));
    Of(gun).local.position = Vector3(1, 0, 0);
    world.UpdateWorldTransform(gun);
    ExpectVectorNear(Of(gun).world.position, {12, 2, 0}, "through the bone");
    world.SetWorldTransform(gun, Make({10, 2, 0}));
    ExpectVectorNear(Of(gun).local.position, {0, 0, 0}, "relative to the bone");
}

TEST_F(TransformWorldOperations, ParentLoopsAreBounded) {
    const Entity a = Spawn(Make({1, 0, 0}));
    const Entity b = Spawn(Make({1, 0, 0}), a);
    // A loop written straight into the components, past the customizer's refusal.
    world.SetParent(a, Entity());
    world.SetParent(a, b); // refused: b is a's child
    EXPECT_EQ(world.GetParent(a), Entity());
    const std::int32_t parentId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::ParentComponent>());
    auto* link = static_cast<Vant::ParentComponent*>(world.GetEcs().AddComponentDefault(a, parentId));
    link->parent = b;
    world.UpdateWorldTransform(a); // logged, returns
    const Entity root = Vant::GetRootEntity(world, a);
    EXPECT_TRUE(root == a || root == b);
}

TEST(TransformRootEntity, WalksToTheTopMostAncestor) {
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    const Entity c = world.CreateEntity();
    const Entity b = world.CreateEntity();
    const Entity a = world.CreateEntity();
    world.SetParent(b, c);
    world.SetParent(a, b);
    EXPECT_EQ(Vant::GetRootEntity(world, a), c);
    EXPECT_EQ(Vant::GetRootEntity(world, b), c);
    EXPECT_EQ(Vant::GetRootEntity(world, c), c);
    const Entity alone = world.CreateEntity();
    EXPECT_EQ(Vant::GetRootEntity(world, alone), alone);

    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterActivityComponentTypes(registry);
    const Vant::Type* activable = registry.FindType(Vant::TypeHash(0xD2F041A7u));
    ASSERT_NE(activable, nullptr);
    EXPECT_TRUE(activable->GetFields().empty());
    const Vant::Type* active = registry.FindType(Vant::TypeHash(0xC497887Au));
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->GetFields().size(), 1u);
}

} // namespace TransformOperationsTest

namespace TransformOperationsTest {

TEST(TransformRecords, FieldsFlagsAndTheKeyText) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterHierarchyComponentTypes(registry);
    const Vant::Type* transform = registry.FindType(Vant::TypeHash(0xCAB10936u));
    ASSERT_NE(transform, nullptr);
    // Field name and whether it is serialized; the world part is derived.
    std::map<std::string, bool> fields;
    for (const Vant::FieldTableEntry& entry : transform->GetFields())
        fields[entry.field.GetName()] = (entry.field.GetFlags() & Vant::FieldFlags::NotSerialized) == 0;
    EXPECT_EQ(fields, (std::map<std::string, bool>{{"orientation", true},
                                                   {"position", true},
                                                   {"scale", true},
                                                   {"world_orientation", false},
                                                   {"world_position", false},
                                                   {"world_scale", false}}));

    const Vant::Type* internal = registry.FindType(Vant::TypeHash(0x8C03F6ABu));
    ASSERT_NE(internal, nullptr);
    EXPECT_TRUE(internal->HasFlags(Vant::TypeFlags::LayoutExempt)) << "runtime state, never packed";
    EXPECT_NE(registry.FindType(Vant::TypeHash(0x82EA6358u)), nullptr);
    EXPECT_NE(registry.FindType(Vant::TypeHash(0x705A9DB9u)), nullptr);

    // The key is written as its two fields and read back into the packed word.
    const Vant::Type& keyType = *registry.FindType(Vant::TypeHash(0xDCC90C88u));
    Vant::TransformInstance key = Vant::TransformInstance::Make(1234, 7);
    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting, &registry);
        ASSERT_TRUE(writer.SerializeValue(keyType, "key", &key));
    }
    EXPECT_EQ(tree.GetString("key/level", ""), "7");
    EXPECT_EQ(tree.GetString("key/index_with_slot", ""), "1234");
    Vant::TransformInstance back;
    Vant::TextSerializer reader(tree, Vant::Serializer::kReading, &registry);
    ASSERT_TRUE(reader.SerializeValue(keyType, "key", &back));
    EXPECT_EQ(back, key);
}

} // namespace TransformOperationsTest

namespace TransformOperationsTest {

// Keys are runtime state: capturing an entity leaves them out, while a template that carries one
// still applies it.
TEST(TransformRecords, InternalKeysAreNotPackedButStillUnpacked) {
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::InternalTransformComponent>());
    Vant::ComponentSerializer::Register<Vant::InternalTransformComponent>(world);
    const Vant::ComponentSerializer& serializer = world.GetComponentSerializer();
    const std::int32_t id = serializer.GetComponentId(Vant::TypeHashOf<Vant::InternalTransformComponent>());
    ASSERT_GE(id, 0);

    const Entity e = world.CreateEntity();
    auto* internal = static_cast<Vant::InternalTransformComponent*>(world.GetEcs().AddComponentDefault(e, id));
    internal->instance = Vant::TransformInstance::Make(5, 2);
    Vant::EntityTemplate captured;
    serializer.Pack(id, e, world, captured);
    EXPECT_TRUE(captured.GetComponents().empty());

    Vant::EntityTemplate carrying;
    carrying.AddComponentAndUnremove<Vant::InternalTransformComponent>()->instance =
        Vant::TransformInstance::Make(9, 1);
    const Entity target = world.CreateEntity();
    EXPECT_TRUE(serializer.Unpack(id, target, world, carrying));
    ASSERT_NE(world.GetComponent<Vant::InternalTransformComponent>(target), nullptr);
    EXPECT_EQ(world.GetComponent<Vant::InternalTransformComponent>(target)->instance,
              Vant::TransformInstance::Make(9, 1));
}

} // namespace TransformOperationsTest
