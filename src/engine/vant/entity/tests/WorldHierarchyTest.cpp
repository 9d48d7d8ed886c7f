#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/tests/WorldTestSupport.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"

namespace WorldHierarchyTest {

using Vant::Entity;
using Vant::ParentComponent;
using Vant::StringHash;
using Vant::TransformComponent;
using Vant::World;

class WorldHierarchy : public ::testing::Test {
protected:
    WorldHierarchy() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {}

    std::vector<Entity> Children(Entity e, bool recursive) {
        Vant::Vector<Entity> out;
        world.GetChildren(e, out, recursive);
        return std::vector<Entity>(out.begin(), out.end());
    }
    // An entity with one component, so that it is listed and carries a name.
    Entity Named(const char* name) {
        const Entity e = world.CreateEntity();
        const std::int32_t id = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::IdComponent>());
        auto* component = static_cast<Vant::IdComponent*>(world.GetEcs().AddComponentDefault(e, id));
        component->name = name;
        return e;
    }
    const ParentComponent* Link(Entity e) { return world.GetComponent<ParentComponent>(e); }
    TransformComponent* Place(Entity e) { return world.GetComponentForWrite<TransformComponent>(e); }

    World world;
};

TEST_F(WorldHierarchy, ChildrenAreListedInAttachOrderAndDeepestFirst) {
    const Entity p = world.CreateEntity(), a = world.CreateEntity(), b = world.CreateEntity();
    const Entity a1 = world.CreateEntity(), a2 = world.CreateEntity(), b1 = world.CreateEntity();
    world.SetParent(a, p);
    world.SetParent(b, p);
    world.SetParent(a1, a);
    world.SetParent(a2, a);
    world.SetParent(b1, b);
    EXPECT_EQ(Children(p, false), (std::vector<Entity>{a, b}));
    EXPECT_EQ(Children(p, true), (std::vector<Entity>{a1, a2, b1, a, b}));
    EXPECT_EQ(world.GetParent(a1), a);

    world.SetParent(a, p); // again: moves to the end
    EXPECT_EQ(Children(p, false), (std::vector<Entity>{b, a}));
    world.SetParent(b1, a); // a new parent: gone from the old one's list, whose entry goes
    EXPECT_TRUE(Children(b, false).empty());
    EXPECT_EQ(Children(a, false), (std::vector<Entity>{a1, a2, b1}));

    world.DetachFromParent(a2);
    EXPECT_EQ(Link(a2), nullptr);
    EXPECT_FALSE(world.GetParent(a2).IsValid());
    EXPECT_NE(world.GetComponent<TransformComponent>(a2), nullptr) << "detaching keeps the transform";
    EXPECT_EQ(Children(a, false), (std::vector<Entity>{a1, b1}));

    const Entity never = world.CreateEntity();
    EXPECT_FALSE(world.GetParent(never).IsValid());
    EXPECT_TRUE(Children(never, true).empty());
}

TEST_F(WorldHierarchy, LoopsAndDeadEndsAreHandled) {
    VantTest::LogCapture log;
    const Entity a = world.CreateEntity(), b = world.CreateEntity(), c = world.CreateEntity();
    world.SetParent(b, a);
    world.SetParent(c, b);
    world.SetParent(a, c); // would loop
    world.SetParent(a, a);
    EXPECT_FALSE(world.GetParent(a).IsValid());
    EXPECT_EQ(Children(a, true), (std::vector<Entity>{c, b}));
    EXPECT_NE(log.Take().find("own ancestor"), std::string::npos);

    // A parent that is not alive is recorded but gets no transform.
    const Entity gone = world.CreateEntity();
    world.GetEcs().DestroyEntity(gone);
    const Entity orphan = world.CreateEntity();
    world.SetParent(orphan, gone);
    EXPECT_EQ(world.GetParent(orphan), gone);
    EXPECT_EQ(world.GetComponent<TransformComponent>(gone), nullptr);

    // A dead child records nothing.
    world.SetParent(gone, a);
    EXPECT_EQ(Children(a, false), (std::vector<Entity>{b}));
}

TEST_F(WorldHierarchy, BonesNameTheAttachmentAndPlaceTheChild) {
    const Entity mech = world.CreateEntity();
    const std::int32_t skeletonId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::SkeletonComponent>());
    auto* skeleton = static_cast<Vant::SkeletonComponent*>(world.GetEcs().AddComponentDefault(mech, skeletonId));
    Vant::SkeletonComponent::Bone arm;
    arm.name = "arm_l";
    arm.nameHash = StringHash("arm_l");
    arm.model.position = Vant::Math::Vector3(0, 2, 0);
    skeleton->bones.push_back(arm);

    const Entity gun = world.CreateEntity();
    world.SetParentWithAttachment(gun, mech, StringHash("arm_l"));
    ASSERT_NE(Link(gun), nullptr);
    EXPECT_STREQ(Link(gun)->attachment.c_str(), "arm_l");
    EXPECT_EQ(Children(mech, false), (std::vector<Entity>{gun}));

    Place(mech)->local.position = Vant::Math::Vector3(10, 0, 0);
    Place(mech)->local.scale = Vant::Math::Vector3(2, 2, 2);
    Place(gun)->local.position = Vant::Math::Vector3(1, 0, 0);
    world.UpdateWorldTransform(gun);
    const auto& at = Place(gun)->world.position;
    EXPECT_FLOAT_EQ(at.x, 12.0f) << "parent scale applies to the bone and the child";
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    EXPECT_FLOAT_EQ(Place(mech)->world.position.x, 10.0f) << "the parent is brought up to date first";

    world.SetWorldTransform(gun, Place(mech)->world); // land on the mech itself
    world.UpdateWorldTransform(gun);
    EXPECT_NEAR(Place(gun)->world.position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(Place(gun)->world.position.y, 0.0f, 1e-4f);

    // An empty attachment keeps the bone name; a non-empty one on a parent without a skeleton
    // (or naming no bone) clears it.
    world.SetParent(gun, mech);
    EXPECT_STREQ(Link(gun)->attachment.c_str(), "arm_l");
    world.SetParentWithAttachment(gun, mech, StringHash("no_such_bone"));
    EXPECT_TRUE(Link(gun)->attachment.empty());
    EXPECT_EQ(world.GetParent(gun), mech);
}

TEST_F(WorldHierarchy, AttachFromTemplatePrefersTheParentComponentName) {
    const Entity mech = world.CreateEntity();
    const std::int32_t skeletonId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::SkeletonComponent>());
    auto* skeleton = static_cast<Vant::SkeletonComponent*>(world.GetEcs().AddComponentDefault(mech, skeletonId));
    for (const char* name : {"hip", "head"}) {
        Vant::SkeletonComponent::Bone bone;
        bone.name = name;
        bone.nameHash = StringHash(name);
        skeleton->bones.push_back(bone);
    }
    struct Case {
        const char* desc;
        const char* parent;
        const char* expected;
    };
    const Case cases[] = {{"hip", "head", "head"}, {"hip", nullptr, "hip"}, {nullptr, nullptr, ""}};
    for (const Case& c : cases) {
        Vant::EntityTemplate t;
        if (c.desc)
            static_cast<Vant::AttachmentDesc*>(t.AddComponent(Vant::TypeHashOf<Vant::AttachmentDesc>()))->attachment =
                c.desc;
        if (c.parent)
            static_cast<ParentComponent*>(t.AddComponent(Vant::TypeHashOf<ParentComponent>()))->attachment = c.parent;
        const Entity child = world.CreateEntity();
        world.GetCustomizer().AttachFromTemplate(world, child, mech, t);
        ASSERT_NE(Link(child), nullptr);
        EXPECT_STREQ(Link(child)->attachment.c_str(), c.expected);
        EXPECT_EQ(world.GetParent(child), mech);
    }
}

TEST_F(WorldHierarchy, DestroyingASubtreeGoesBottomUpAndCountsEachEntity) {
    const std::int32_t tag = VantTest::RegisterInWorld<VantTest::Tag4>(world, false);
    std::vector<std::uint32_t> removedOrder;
    world.GetEcs().GetComponentManager(tag)->GetRemovedObservers().Add(
        [&](Entity, void* data) { removedOrder.push_back(static_cast<VantTest::Tag4*>(data)->value); });
    std::vector<Entity> chain;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const Entity e = world.CreateEntity();
        VantTest::Tag4 value{i};
        world.AddComponent(e, tag, &value, false);
        if (!chain.empty())
            world.SetParent(e, chain.back());
        chain.push_back(e);
    }
    const Entity sibling = world.CreateEntity();
    world.SetParent(sibling, chain[0]);
    world.SetParent(chain[0], world.CreateEntity());
    const Entity root = world.GetParent(chain[0]);
    EXPECT_EQ(world.GetEntityCount(), 6);

    world.DestroyEntity(chain[0]);
    EXPECT_EQ(removedOrder, (std::vector<std::uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(world.GetEntityCount(), 1);
    for (Entity e : chain)
        EXPECT_FALSE(world.IsAlive(e));
    EXPECT_FALSE(world.IsAlive(sibling));
    EXPECT_TRUE(Children(root, false).empty()) << "no entry is left for the destroyed subtree";
    world.DestroyEntity(chain[0]);
    EXPECT_EQ(world.GetEntityCount(), 1) << "a second destroy does nothing";
    Entity none;
    EXPECT_EQ(world.AddComponent(chain[1], tag, &none, false), nullptr);
}

TEST_F(WorldHierarchy, ListsAndNamesFollowTheEntityIndex) {
    const Entity bare = world.CreateEntity();
    const Entity parent = Named("parent");
    const Entity later = world.CreateEntity(); // index above the first named child
    const Entity first = Named("turret");
    const Entity second = Named("turret");
    const Entity other = Named("Lüfter");
    world.SetParent(other, parent);
    world.SetParent(second, parent);
    world.SetParent(first, parent);
    world.SetParent(later, first);

    Vant::Vector<Entity> all;
    world.GetAllEntities(all);
    EXPECT_EQ(std::find(all.begin(), all.end(), bare), all.end()) << "an entity without components is not listed";
    Vant::Vector<Entity> live;
    world.FindEntitiesWithComponents(live, Vant::ComponentMask());
    EXPECT_NE(std::find(live.begin(), live.end(), bare), live.end());

    EXPECT_EQ(world.FindChildByName(parent, "turret", false), first.GetIndex() < second.GetIndex() ? first : second);
    EXPECT_EQ(world.FindChildByName(parent, "Lüfter", false), other);
    EXPECT_FALSE(world.FindChildByName(parent, "lüfter", true).IsValid()) << "names are case-sensitive";
    EXPECT_FALSE(world.FindChildByName(parent, "missing", true).IsValid());

    Vant::Vector<Entity> sorted;
    world.GetChildrenWithComponents(parent, sorted, Vant::ComponentMask(), true);
    ASSERT_EQ(sorted.size(), 4u);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(sorted[i - 1].GetIndex(), sorted[i].GetIndex()) << "index order, not hierarchy order";
}

} // namespace WorldHierarchyTest
