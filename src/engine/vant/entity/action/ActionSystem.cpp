#include "engine/vant/entity/action/ActionSystem.h"

#include <cstddef>
#include <new>
#include <string>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionMapperStack.h"
#include "engine/vant/action/ActionTypes.h"
#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/action/ActionComponent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

constexpr const char* kActionSystemLocation = "engine/vant/entity/action/ActionSystem";

void LogActionBinding(const std::string& text) { Log(text.c_str(), kActionSystemLocation); }

// A new mapper of the registered class, or empty (logged) when the hash names no mapper class.
SharedPtr<ActionMapper> CreateActionMapper(const ActionMapperInfo& info) {
    const Type* type = TypeRegistry::GetInstance()->FindType(TypeHash(info.mapper_type_hash));
    if (!type || !type->IsDerivedFrom(TypeHashOf<ActionMapper>())) {
        LogActionBinding("No action mapper type registered under " + std::to_string(info.mapper_type_hash) + " for " +
                         info.name.c_str());
        return {};
    }
    if (!type->HasTraits(TraitBits::DefaultConstructible)) {
        LogActionBinding(std::string("Action mapper type cannot be constructed: ") + type->GetName());
        return {};
    }
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(type->GetSize());
    if (!memory)
        throw std::bad_alloc();
    try {
        type->Construct(memory);
    } catch (...) {
        core->Free(memory);
        throw;
    }
    SharedPtr<ActionMapper> mapper;
    type->MakeShared(&mapper, memory);
    return mapper;
}

} // namespace

ActionSystem::ActionSystem(std::uint32_t updateActionContext) : m_updateActionContext(updateActionContext) {}

ActionSystem::~ActionSystem() = default;

const char* ActionSystem::GetTypeName() const { return "ActionSystem"; }

TypeHash ActionSystem::GetTypeHash() const { return MakeTypeHash("ActionSystem"); }

void ActionSystem::Init(World& world) {
    RegisterActionSystemTypes(*TypeRegistry::GetInstance());
    world.CreateComponentManager<ActionComponent>();
    m_readMask = ComponentMask();
    m_writeMask = world.MakeSignature<ActionComponent>();
    auto* manager = static_cast<ComponentManager<ActionComponent>*>(
        world.GetEcs().FindComponentManager(TypeHashOf<ActionComponent>()));
    manager->AddCreateObserver([](Entity, ActionComponent* component) {
        if (component)
            BindComponent(*component);
    });
}

void ActionSystem::Update(float dt) {
    if (m_updateActionContext != 0)
        ActionContext::GetInstance()->Update(dt);
}

void ActionSystem::BindComponent(ActionComponent& component) {
    ActionContext* context = ActionContext::GetInstance();
    if (!component.stack)
        component.stack =
            component.player_id.empty() ? context->GetDefaultMapper() : context->FindMapper(component.player_id);
    if (!component.stack) {
        if (!component.mappers.empty())
            LogActionBinding(std::string("No action mapper stack for player \"") + component.player_id.c_str() +
                             "\": its mappers are not pushed");
        return;
    }
    for (ActionMapperInfo& info : component.mappers) {
        if (info.owner)
            continue;
        SharedPtr<ActionMapper> mapper = CreateActionMapper(info);
        if (!mapper)
            continue;
        info.owner = component.stack->Push(info.name, std::move(mapper), 0);
    }
}

void RegisterActionSystemTypes(TypeRegistry& registry) {
    RegisterActionTypes(registry);
    registry.GetType<ActionSystem>();
    Type* info = registry.GetType<ActionMapperInfo>();
    if (info->GetFields().empty()) {
        info->AddField<UtfString>("name", offsetof(ActionMapperInfo, name));
        info->AddField<std::uint32_t>("mapper_type_hash", offsetof(ActionMapperInfo, mapper_type_hash));
        info->AddField<bool>("owner", offsetof(ActionMapperInfo, owner));
        TypeRegistry::RefreshTypeFlags(*info);
    }
    registry.GetType<ActionMapperStack>();
    Type* component = registry.GetType<ActionComponent>();
    if (component->GetFields().empty()) {
        component->AddField<Vector<ActionMapperInfo>>("mappers", offsetof(ActionComponent, mappers));
        component->AddField<SharedPtr<ActionMapperStack>>("stack", offsetof(ActionComponent, stack))
            .AddFlags(FieldFlags::NotSerialized);
        component->AddField<UtfString>("player_id", offsetof(ActionComponent, player_id));
        TypeRegistry::RefreshTypeFlags(*component);
    }
}

namespace ActionSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(ActionSystem, &RegisterActionSystemTypes);
} // namespace ActionSystemRegistration

} // namespace Vant
