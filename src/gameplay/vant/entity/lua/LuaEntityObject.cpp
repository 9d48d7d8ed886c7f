#include "gameplay/vant/entity/lua/LuaEntityObject.h"

#include <cstddef>
#include <utility>

#include "engine/vant/entity/World.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/script/LuaCallScope.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

LuaEntityObject::LuaEntityObject() : LuaEntityObject(LuaObject()) {}

LuaEntityObject::LuaEntityObject(const LuaObject& self) : m_context(self) {
    m_context.SetScriptName(IdString(GetCurrentScriptName().GetHash()));
    m_storedMembers.max_load_factor(1.0f);
}

LuaEntityObject::~LuaEntityObject() {
    m_storedMembers.clear();
    m_stateMachines.clear();
    m_retiredMachines.clear();
    m_eventHandlers.Clear();
    m_context.Reset();
}

LuaStateMachine* LuaEntityObject::CreateStateMachine() {
    m_stateMachines.push_back(MakeUnique<LuaStateMachine>(GetGlobalAllocator(), m_context));
    return m_stateMachines.back().get();
}

void LuaEntityObject::DestroyStateMachine(LuaStateMachine* machine) {
    if (!machine)
        return;
    for (std::size_t at = m_stateMachines.size(); at-- > 0;) {
        if (m_stateMachines[at].get() == machine) {
            m_retiredMachines.push_back(std::move(m_stateMachines[at]));
            m_stateMachines.erase(m_stateMachines.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
}

void LuaEntityObject::Update(float dt) {
    // A machine may go while the object runs: walk by index over the machines there are now.
    for (std::size_t i = 0; i < m_stateMachines.size(); ++i) {
        if (m_stateMachines[i])
            m_stateMachines[i]->Update(dt);
    }
    DropRetiredMachines();
}

void LuaEntityObject::Pack(LuaEntityPackedObject& packed) const {
    PackLuaObject(m_storedMembers, m_stateMachines, m_eventHandlers, packed);
}

void LuaEntityObject::Restore(const LuaEntityPackedObject& packed) {
    RestoreLuaObject(packed, m_context, m_storedMembers, m_stateMachines, m_eventHandlers);
}

void RegisterLuaEntityObjectType(TypeRegistry& registry) {
    Type* type = registry.GetType<LuaEntityObject>();
    if (type->FindField("context"))
        return;
    RegisterLuaEventHandlerTypes(registry);
    RegisterLuaPackedTypes(registry);
    // The live instance and its world mean nothing in saved data.
    type->AddField<LuaObject>("context", offsetof(LuaEntityObject, m_context)).AddFlags(FieldFlags::NotSerialized);
    type->AddField<World*>("world", offsetof(LuaEntityObject, m_world)).AddFlags(FieldFlags::NotSerialized);
    type->AddField<LuaEventHandler>("event_handlers", offsetof(LuaEntityObject, m_eventHandlers));
    type->AddField<LuaStateMachineList>("state_machines", offsetof(LuaEntityObject, m_stateMachines));
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace {

const StaticTypeRegistration g_luaEntityObjectQueued(TypeHashOf<LuaEntityObject>(), &RegisterLuaEntityObjectType);

} // namespace
} // namespace Vant
