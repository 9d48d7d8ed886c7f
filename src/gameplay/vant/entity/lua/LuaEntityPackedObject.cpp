#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"

#include <cstddef>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "engine/vant/script/lua/StateMachineTypes.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

void TypeBuildHooks<LuaPackedValue, void>::Extend(Type& type, TypeRegistry& registry) {
    Detail::InstallAccessor<VariantAccessor<double, bool, UtfString, TableHandle, StateMachineHandle>>(type, registry);
}

LuaEntityPackedObject::LuaEntityPackedObject() = default;

// Machines are copied one by one: the vector of owning pointers has no copy of its own.
LuaEntityPackedObject::LuaEntityPackedObject(const LuaEntityPackedObject& other)
    : storage(other.storage), tables(other.tables), event_handler(other.event_handler) {
    state_machines.reserve(other.state_machines.size());
    for (const UniquePtr<LuaStateMachine>& machine : other.state_machines) {
        if (machine)
            state_machines.push_back(MakeUnique<LuaStateMachine>(GetGlobalAllocator(), *machine));
    }
}

LuaEntityPackedObject::~LuaEntityPackedObject() = default;

UniquePtr<LuaEntityPackedObject> ClonePackedObject(const LuaEntityPackedObject& source) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    registry.GetType<LuaEntityPackedObject>();
    registry.GetType<LuaGraphPackedNode>();
    Allocator* allocator = GetGlobalAllocator();
    const Type* type = registry.FindType(source.GetTypeHash());
    if (!type)
        return MakeUnique<LuaEntityPackedObject>(allocator, source);
    void* memory = allocator->Allocate(type->GetSize());
    if (!memory)
        return UniquePtr<LuaEntityPackedObject>(nullptr, UniquePtrDeleter<LuaEntityPackedObject>(allocator));
    type->CopyConstruct(memory, &source);
    return UniquePtr<LuaEntityPackedObject>(static_cast<LuaEntityPackedObject*>(memory),
                                            UniquePtrDeleter<LuaEntityPackedObject>(allocator));
}

void RegisterLuaPackedTypes(TypeRegistry& registry) {
    using Packed = LuaEntityPackedObject;
    Type* packed = registry.GetType<Packed>();
    if (packed->FindField("storage"))
        return;
    RegisterLuaEventHandlerTypes(registry);
    RegisterStateMachineTypes(registry);

    Type* pair = registry.GetType<Packed::TableKVP>();
    pair->AddField<LuaPackedValue>("key", offsetof(Packed::TableKVP, key));
    pair->AddField<LuaPackedValue>("value", offsetof(Packed::TableKVP, value));
    TypeRegistry::RefreshTypeFlags(*pair);

    packed->AddField<Packed::StateMachines>("state_machines", offsetof(Packed, state_machines));
    packed->AddField<LuaEventHandler>("event_handler", offsetof(Packed, event_handler));
    packed->AddField<Packed::Storage>("storage", offsetof(Packed, storage));
    packed->AddField<Packed::Tables>("tables", offsetof(Packed, tables));
    TypeRegistry::RefreshTypeFlags(*packed);

    Type* graphNode = registry.GetType<LuaGraphPackedNode>();
    graphNode->AddBase<LuaEntityPackedObject>();
    graphNode->AddField<bool>("is_finished", offsetof(LuaGraphPackedNode, is_finished));
    graphNode->AddField<bool>("is_suspended", offsetof(LuaGraphPackedNode, is_suspended));
    graphNode->AddField<UtfString>("selected_node", offsetof(LuaGraphPackedNode, selected_node));
    TypeRegistry::RefreshTypeFlags(*graphNode);
}

namespace {

const StaticTypeRegistration g_luaPackedObjectQueued(TypeHashOf<LuaEntityPackedObject>(), &RegisterLuaPackedTypes);
const StaticTypeRegistration g_luaGraphPackedNodeQueued(TypeHashOf<LuaGraphPackedNode>(), &RegisterLuaPackedTypes);
const StaticTypeRegistration g_luaPackedValueQueued(TypeHashOf<LuaPackedValue>(), &RegisterLuaPackedTypes);
const StaticTypeRegistration g_luaTableKvpQueued(TypeHashOf<LuaEntityPackedObject::TableKVP>(),
                                                 &RegisterLuaPackedTypes);

} // namespace
} // namespace Vant
