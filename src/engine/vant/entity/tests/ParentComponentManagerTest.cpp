#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/transform/HierarchyComponents.h"
#include "engine/vant/entity/transform/ParentComponentManager.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/config/ConstraintWithRangeAttribute.h"
#include "vuz/vant/reflection/FieldAttributes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ParentComponentManagerTest {

using Vant::Entity;
using Vant::EntityTemplate;
using Vant::ParentComponent;
using Vant::TransformComponent;
using Vant::Math::Vector3;

class ParentTemplates : public ::testing::Test {
protected:
    ParentTemplates() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        Vant::RequireParentComponentManager(world);
        parentId = static_cast<std::int32_t>(
            world.GetEcs().GetComponentIdRegistry().GetOrAddId(Vant::TypeHashOf<ParentComponent>()));
        manager = dynamic_cast<Vant::ParentComponentManager*>(world.GetEcs().GetComponentManager(parentId));
    }

    std::vector<Entity> Children(Entity e) {
        Vant::Vector<Entity> out;
        world.GetChildren(e, out, false);
        return std::vector<Entity>(out.begin(), out.end());
    }
    const ParentComponent* Link(Entity e) { return world.GetComponent<ParentComponent>(e); }
    TransformComponent* Place(Entity e) { return world.GetComponentForWrite<TransformComponent>(e); }
    // A placeable parent whose skeleton has one bone, "arm_l", two units up.
    Entity Mech() {
        const Entity mech = world.CreateEntity();
        const std::int32_t skeletonId =
            world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::SkeletonComponent>());
        auto* skeleton = static_cast<Vant::SkeletonComponent*>(world.GetEcs().AddComponentDefault(mech, skeletonId));
        Vant::SkeletonComponent::Bone arm;
        arm.name = "arm_l";
        arm.nameHash = Vant::StringHash("arm_l");
        arm.model.position = Vector3(0, 2, 0);
        skeleton->bones.push_back(arm);
        const std::int32_t transformId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<TransformComponent>());
        world.GetEcs().AddComponentDefault(mech, transformId);
        return mech;
    }
    static EntityTemplate LinkTemplate(Entity parent, const char* attachment) {
        EntityTemplate t;
        ParentComponent link;
        link.parent = parent;
        link.attachment = attachment;
        t.AddComponentAndUnremove<ParentComponent>(link);
        return t;
    }

    Vant::World world;
    std::int32_t parentId = -1;
    Vant::ParentComponentManager* manager = nullptr;
};

TEST_F(ParentTemplates, TheRegisteredManagerIsTheParentManager) {
    ASSERT_NE(manager, nullptr);
    // Asking again keeps the one there.
    Vant::RequireParentComponentManager(world);
    EXPECT_EQ(world.GetEcs().GetComponentManager(parentId), manager);
}

// Applying a template links through the world: the hierarchy lists the child, the bone is resolved
// and the world transform follows at once, the same as SetParent would do.
TEST_F(ParentTemplates, ApplyingATemplateLinksThroughTheWorld) {
    struct Case {
        const char* attachment;
        const char* linkedBone; // what the entity's link holds afterwards
        Vector3 expectedWorld;
    };
    const Case cases[] = {
        {"", "", Vector3(11, 0, 0)},
        {"arm_l", "arm_l", Vector3(11, 2, 0)},
        {"no_such_bone", "", Vector3(11, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment);
        const Entity mech = Mech();
        const Entity gun = world.CreateEntity();
        world.SetParent(gun, world.CreateEntity()); // an earlier link is replaced
        Place(mech)->local.position = Vector3(10, 0, 0);
        Place(gun)->local.position = Vector3(1, 0, 0);

        world.ApplyTemplate(gun, LinkTemplate(mech, c.attachment), Vant::ComponentMask::Full(), false);
        ASSERT_NE(Link(gun), nullptr);
        EXPECT_EQ(Link(gun)->parent, mech);
        EXPECT_STREQ(Link(gun)->attachment.c_str(), c.linkedBone);
        EXPECT_EQ(Children(mech), std::vector<Entity>{gun});
        const Vector3 at = Place(gun)->world.position;
        EXPECT_FLOAT_EQ(at.x, c.expectedWorld.x);
        EXPECT_FLOAT_EQ(at.y, c.expectedWorld.y);
    }
}

TEST_F(ParentTemplates, CapturingCopiesTheLinkAndRoundTrips) {
    const Entity mech = Mech();
    const Entity gun = world.CreateEntity();
    world.SetParentWithAttachment(gun, mech, Vant::StringHash("arm_l"));

    EntityTemplate captured;
    world.CreateTemplateFromEntity(captured, gun, Vant::ComponentMask::Full());
    const auto* link =
        static_cast<const ParentComponent*>(captured.GetComponent(Vant::TypeHashOf<ParentComponent>(), false));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->parent, mech);
    EXPECT_STREQ(link->attachment.c_str(), "arm_l");

    const Entity copy = world.CreateEntity();
    world.ApplyTemplate(copy, captured, Vant::ComponentMask::Full(), false);
    ASSERT_NE(Link(copy), nullptr);
    EXPECT_EQ(Link(copy)->parent, mech);
    EXPECT_STREQ(Link(copy)->attachment.c_str(), "arm_l");
    EXPECT_EQ(Children(mech), (std::vector<Entity>{gun, copy}));

    // An entity without a link packs nothing.
    EntityTemplate none;
    manager->PackIntoTemplate(world, mech, none);
    EXPECT_EQ(none.GetComponent(Vant::TypeHashOf<ParentComponent>(), false), nullptr);
}

TEST_F(ParentTemplates, BadLinksChangeNothingTheyShouldNot) {
    VantTest::LogCapture log;
    const Entity a = world.CreateEntity(), b = world.CreateEntity();
    world.SetParent(b, a);

    // A template that would make a its own grandchild is refused: both keep their places.
    world.ApplyTemplate(a, LinkTemplate(b, ""), Vant::ComponentMask::Full(), false);
    EXPECT_EQ(Link(a), nullptr);
    EXPECT_EQ(Link(b)->parent, a);

    // A dead entity gets nothing; a template without a link leaves the link alone.
    const Entity dead = world.CreateEntity();
    world.DestroyEntity(dead);
    EntityTemplate toA = LinkTemplate(a, "");
    manager->UnpackFromTemplate(world, dead, toA);
    EXPECT_EQ(Link(dead), nullptr);
    EXPECT_EQ(Children(a), std::vector<Entity>{b});
    EntityTemplate empty;
    world.ApplyTemplate(b, empty, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(Link(b)->parent, a);

    // A link to no entity detaches.
    world.ApplyTemplate(b, LinkTemplate(Entity(), ""), Vant::ComponentMask::Full(), false);
    EXPECT_EQ(Link(b), nullptr);
    EXPECT_TRUE(Children(a).empty());
}

// The editor attributes of the transform records: hidden world part, ordered and ranged local part.
TEST(HierarchyFieldAttributes, TransformAndAttachmentFieldsCarryTheirAttributes) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterHierarchyComponentTypes(registry);
    struct Row {
        const char* field;
        std::optional<std::int32_t> order;
        std::optional<std::int32_t> semantic;
        bool hidden;
        bool ranged;
    };
    const Row rows[] = {
        {"orientation", 1, std::nullopt, false, false},
        {"position", 0, 5, false, false},
        {"scale", 2, 5, false, true},
        {"world_orientation", std::nullopt, std::nullopt, true, false},
        {"world_position", std::nullopt, std::nullopt, true, false},
        {"world_scale", std::nullopt, std::nullopt, true, false},
    };
    const Vant::Type* type = registry.GetType<TransformComponent>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        const Vant::Field* field = type->FindField(row.field);
        ASSERT_NE(field, nullptr);
        const auto* order = Vant::FindFieldAttribute<Vant::DisplayOrderAttribute>(*field);
        ASSERT_EQ(order != nullptr, row.order.has_value());
        if (order) {
            EXPECT_EQ(order->GetOrder(), *row.order);
        }
        const auto* semantic = Vant::FindFieldAttribute<Vant::SemanticAttribute>(*field);
        ASSERT_EQ(semantic != nullptr, row.semantic.has_value());
        if (semantic) {
            EXPECT_EQ(semantic->GetValue(), *row.semantic);
        }
        EXPECT_EQ(Vant::FindFieldAttribute<Vant::HiddenFieldAttribute>(*field) != nullptr, row.hidden);
        EXPECT_EQ(Vant::FindFieldAttribute<Vant::ConstraintWithRangeAttribute>(*field) != nullptr, row.ranged);
    }

    const auto* range = Vant::FindFieldAttribute<Vant::ConstraintWithRangeAttribute>(*type->FindField("scale"));
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->HasMinimum());
    EXPECT_DOUBLE_EQ(range->GetMinimum(), 0.01);
    EXPECT_FALSE(range->HasMaximum());
    EXPECT_TRUE(range->HasStep());
    EXPECT_DOUBLE_EQ(range->GetStep(), 0.05);
    EXPECT_TRUE(range->HasDefault());
    EXPECT_DOUBLE_EQ(range->GetDefault(), 1.0);

    // Filing the types again adds nothing twice.
    const std::size_t attributes = type->FindField("scale")->GetAttributes().size();
    Vant::RegisterHierarchyComponentTypes(registry);
    EXPECT_EQ(type->FindField("scale")->GetAttributes().size(), attributes);

    const Vant::Field* attachment = registry.GetType<Vant::AttachmentDesc>()->FindField("attachment");
    ASSERT_NE(attachment, nullptr);
    EXPECT_NE(Vant::FindFieldAttribute<Vant::HiddenFieldAttribute>(*attachment), nullptr);
}

} // namespace ParentComponentManagerTest
