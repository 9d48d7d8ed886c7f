#include <gtest/gtest.h>

#include <cstdint>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionMapperStack.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/action/ActionComponent.h"
#include "engine/vant/entity/action/ActionSystem.h"
#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"
#include "vuz/vant/math/Transform.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace ActionSystemTest {

using Vant::ActionComponent;
using Vant::ActionContext;
using Vant::ActionMapperInfo;
using Vant::Entity;

constexpr std::uint32_t kPlainMapperHash = static_cast<std::uint32_t>(Vant::TypeHashOf<Vant::ActionMapper>());
constexpr std::uint32_t kFreeLookHash = 0xE7A8C278u;

// A world with the action system; the process-wide context is shared with every other test, so
// the mapper names are this file's own and a signed-in player is signed out again.
struct ActionWorld {
    ActionWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        Vant::RegisterCameraActionMapperTypes(*Vant::TypeRegistry::GetInstance());
        system = world.CreateSystem<Vant::ActionSystem>(1u);
        context->OnUserEvent(Player(), ActionContext::kUserSignedIn);
    }
    ~ActionWorld() { context->OnUserEvent(Player(), ActionContext::kUserSignedOut); }

    static Vant::User Player() {
        return Vant::User("ast_player", Vant::ControllerId{Vant::ControllerType::PAD, 77}, "p", nullptr);
    }

    Entity WithMappers(const char* playerId, std::initializer_list<ActionMapperInfo> infos) {
        ActionComponent component;
        component.player_id = playerId;
        for (const ActionMapperInfo& info : infos)
            component.mappers.push_back(info);
        const Entity e = world.CreateEntity();
        world.AddComponent<ActionComponent>(e, component);
        return e;
    }
    ActionComponent& Of(Entity e) { return *world.GetComponentForWrite<ActionComponent>(e); }

    ActionContext* context = ActionContext::GetInstance();
    Vant::World world;
    Vant::ActionSystem* system = nullptr;
};

TEST(ActionSystem, RecordsAndInit) {
    ActionWorld w;
    EXPECT_EQ(static_cast<std::uint32_t>(Vant::TypeHashOf<ActionComponent>()), 0x4BAA2F1Au);
    EXPECT_EQ(static_cast<std::uint32_t>(Vant::TypeHashOf<ActionMapperInfo>()), 0xD1EBFECEu);
    EXPECT_EQ(static_cast<std::uint32_t>(w.system->GetTypeHash()), 0xC74F669Eu);
    EXPECT_STREQ(w.system->GetTypeName(), "ActionSystem");
    EXPECT_TRUE(w.system->GetReadMask().IsEmpty());
    EXPECT_EQ(w.system->GetWriteMask(), w.world.MakeSignature<ActionComponent>());

    const Vant::Type* type = Vant::TypeRegistry::GetInstance()->FindType(Vant::TypeHashOf<ActionComponent>());
    ASSERT_NE(type, nullptr);
    const Vant::Field* stack = type->FindField("stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(stack->GetFlags() & Vant::FieldFlags::NotSerialized, 0) << "the stack is never serialized";
    EXPECT_NE(type->FindField("mappers"), nullptr);
    EXPECT_NE(type->FindField("player_id"), nullptr);
}

TEST(ActionSystem, BindsToTheDefaultOrThePlayersStack) {
    ActionWorld w;
    const Entity shared = w.WithMappers("", {{"ast_shared", kPlainMapperHash, false}});
    const Entity own = w.WithMappers("ast_player", {{"ast_own", kFreeLookHash, false}});
    EXPECT_EQ(w.Of(shared).stack, w.context->GetDefaultMapper());
    EXPECT_EQ(w.Of(own).stack, w.context->FindMapper("ast_player"));
    EXPECT_TRUE(w.Of(shared).mappers[0].owner);
    EXPECT_TRUE(w.Of(own).mappers[0].owner);
    Vant::ActionMapper* made = w.context->FindMapper("ast_player")->Find("ast_own");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), "FreeLookCameraActionMapper") << "created through reflection by hash";
    EXPECT_EQ(w.Of(own).FindMapper("ast_own"), made);

    w.world.DestroyEntity(shared);
    w.world.DestroyEntity(own);
    EXPECT_EQ(w.context->GetDefaultMapper()->Find("ast_shared"), nullptr);
    EXPECT_EQ(w.context->FindMapper("ast_player")->Find("ast_own"), nullptr);
}

TEST(ActionSystem, DuplicateNamesStayWithTheirFirstOwner) {
    ActionWorld w;
    const Entity first =
        w.WithMappers("", {{"ast_dup", kPlainMapperHash, false}, {"ast_first", kPlainMapperHash, false}});
    const Entity second =
        w.WithMappers("", {{"ast_dup", kPlainMapperHash, false}, {"ast_second", kPlainMapperHash, false}});
    auto stack = w.context->GetDefaultMapper();
    Vant::ActionMapper* original = stack->Find("ast_dup");
    EXPECT_TRUE(w.Of(first).mappers[0].owner);
    EXPECT_FALSE(w.Of(second).mappers[0].owner) << "the name stood on the stack already";
    EXPECT_TRUE(w.Of(second).mappers[1].owner);

    w.world.DestroyEntity(second);
    EXPECT_EQ(stack->Find("ast_dup"), original) << "destruction removes only owned names";
    EXPECT_EQ(stack->Find("ast_second"), nullptr);
    EXPECT_NE(stack->Find("ast_first"), nullptr);
    w.world.DestroyEntity(first);
    EXPECT_EQ(stack->Find("ast_dup"), nullptr);
    EXPECT_EQ(stack->Find("ast_first"), nullptr);
}

TEST(ActionSystem, BadEntriesAreSkipped) {
    ActionWorld w;
    const Entity unknownPlayer = w.WithMappers("ast_nobody", {{"ast_lost", kPlainMapperHash, false}});
    EXPECT_FALSE(w.Of(unknownPlayer).stack) << "no stack is registered for the player";
    EXPECT_FALSE(w.Of(unknownPlayer).mappers[0].owner);
    EXPECT_FALSE(
        w.Of(unknownPlayer).PushMapper("x", Vant::MakeShared<Vant::ActionMapper>(Vant::GetAllocatorCore()), 0));

    const std::uint32_t notAMapper = static_cast<std::uint32_t>(Vant::TypeHashOf<ActionComponent>());
    const Entity bad = w.WithMappers("", {{"ast_unknown", 0x0BADF00Du, false},
                                          {"ast_component", notAMapper, false},
                                          {"ast_good", kPlainMapperHash, false}});
    auto stack = w.context->GetDefaultMapper();
    EXPECT_EQ(stack->Find("ast_unknown"), nullptr);
    EXPECT_EQ(stack->Find("ast_component"), nullptr) << "a type that is no mapper is not created";
    EXPECT_TRUE(w.Of(bad).mappers[2].owner);
    w.world.DestroyEntity(bad);
    EXPECT_EQ(stack->Find("ast_good"), nullptr);
}

TEST(ActionSystem, PushFindAndRemoveThroughTheComponent) {
    ActionWorld w;
    const Entity e = w.WithMappers("", {});
    ActionComponent& component = w.Of(e);
    auto mapper = Vant::MakeShared<Vant::FreeLookCameraActionMapper>(Vant::GetAllocatorCore());
    EXPECT_TRUE(component.PushMapper("ast_pushed", mapper, 3));
    EXPECT_FALSE(component.PushMapper("ast_pushed", mapper, 3));
    ASSERT_EQ(component.mappers.size(), 1u);
    EXPECT_EQ(component.mappers[0].mapper_type_hash, kFreeLookHash);
    EXPECT_TRUE(component.mappers[0].owner);
    EXPECT_EQ(component.FindMapper("ast_pushed"), mapper.get());

    w.context->GetDefaultMapper()->Push("ast_foreign", Vant::MakeShared<Vant::ActionMapper>(Vant::GetAllocatorCore()),
                                        0);
    component.RemoveMapper("ast_foreign");
    EXPECT_NE(w.context->GetDefaultMapper()->Find("ast_foreign"), nullptr) << "a name not listed is not removed";
    w.context->GetDefaultMapper()->Remove("ast_foreign");
    component.RemoveMapper("ast_pushed");
    EXPECT_TRUE(component.mappers.empty());
    EXPECT_EQ(component.FindMapper("ast_pushed"), nullptr);
}

TEST(ActionSystem, CopiesAndTemplatesAppendEntriesThatAreNotOwned) {
    ActionWorld w;
    const Entity source = w.WithMappers("", {{"ast_tpl", kPlainMapperHash, false}});
    Vant::EntityTemplate captured;
    w.world.CreateTemplateFromEntity(captured, source, w.world.MakeSignature<ActionComponent>());

    const Entity target = w.WithMappers("ast_player", {{"ast_target", kPlainMapperHash, false}});
    auto targetStack = w.Of(target).stack;
    w.world.ApplyTemplate(target, captured, w.world.MakeSignature<ActionComponent>(), false);
    ActionComponent& applied = w.Of(target);
    ASSERT_EQ(applied.mappers.size(), 2u) << "the template's entries are appended";
    EXPECT_EQ(applied.mappers[0].name, "ast_target");
    EXPECT_TRUE(applied.mappers[0].owner);
    EXPECT_EQ(applied.mappers[1].name, "ast_tpl");
    EXPECT_EQ(applied.stack, targetStack) << "the entity keeps its stack";
    EXPECT_EQ(applied.player_id, "") << "the player id is the template's";
    // The world announces the applied component, so the appended entry is bound onto the entity's
    // own stack; the entry it already owned is not pushed again (a refused push would disown it).
    EXPECT_TRUE(applied.mappers[0].owner);
    EXPECT_TRUE(applied.mappers[1].owner);
    EXPECT_NE(targetStack->Find("ast_tpl"), nullptr);

    // Spawned without a component: a new one, bound like any other.
    w.world.DestroyEntity(source);
    const Entity spawned = w.world.SpawnEntityFromTemplate(captured, Vant::Math::Transform::Identity());
    EXPECT_TRUE(w.Of(spawned).mappers[0].owner);
    EXPECT_NE(w.context->GetDefaultMapper()->Find("ast_tpl"), nullptr);
    w.world.DestroyEntity(spawned);
    EXPECT_EQ(w.context->GetDefaultMapper()->Find("ast_tpl"), nullptr);
    w.world.DestroyEntity(target);
    EXPECT_EQ(targetStack->Find("ast_target"), nullptr);
    EXPECT_EQ(targetStack->Find("ast_tpl"), nullptr);
}

TEST(ActionComponent, CopyMoveAndAssignment) {
    auto stack = Vant::MakeShared<Vant::ActionMapperStack>(Vant::GetAllocatorCore());
    {
        ActionComponent owner(stack);
        EXPECT_TRUE(owner.PushMapper("a", Vant::MakeShared<Vant::ActionMapper>(Vant::GetAllocatorCore()), 0));
        {
            ActionComponent copy(owner);
            EXPECT_EQ(copy.stack, stack);
            ASSERT_EQ(copy.mappers.size(), 1u);
            EXPECT_FALSE(copy.mappers[0].owner);
        }
        EXPECT_NE(stack->Find("a"), nullptr) << "the copy owned nothing";

        ActionComponent assigned(Vant::UtfString("ast_nobody"));
        EXPECT_FALSE(assigned.stack);
        assigned.mappers.push_back({"own", 1u, false});
        assigned = owner;
        EXPECT_EQ(assigned.mappers.size(), 2u);
        EXPECT_FALSE(assigned.stack) << "assignment leaves the stack as it was";
        EXPECT_EQ(assigned.player_id, "");
        assigned = assigned;
        EXPECT_EQ(assigned.mappers.size(), 4u);

        ActionComponent moved(std::move(owner));
        EXPECT_TRUE(moved.mappers[0].owner);
        EXPECT_FALSE(owner.stack);
    }
    EXPECT_EQ(stack->Find("a"), nullptr) << "the moved-to component removed what it owned";
}

TEST(ActionSystem, UpdatesTheContextOnlyWhileItsFlagIsSet) {
    ActionWorld w;
    struct CountingMapper : Vant::ActionMapper {
        void Update(float) override { ++updates; }
        int updates = 0;
    };
    auto mapper = Vant::MakeShared<CountingMapper>(Vant::GetAllocatorCore());
    w.context->GetDefaultMapper()->Push("ast_counting", mapper, 0);
    w.system->Update(0.1f);
    EXPECT_EQ(mapper->updates, 1);
    w.system->SetUpdateActionContext(0);
    w.system->Update(0.1f);
    EXPECT_EQ(mapper->updates, 1);
    w.context->GetDefaultMapper()->Remove("ast_counting");
}

} // namespace ActionSystemTest
