#include "engine/vant/script/lua/StateMachineTypes.h"

#include <cstddef>

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "engine/vant/script/lua/LuaState.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

void RegisterStateMachineTypes(TypeRegistry& registry) {
    // Queued under several hashes: the first run files everything.
    if (registry.GetType<GameplayStateMachine>()->FindField("owner"))
        return;
    RegisterTimerType(registry);
    RegisterLuaObjectType(registry);

    Type* state = registry.GetType<State>();
    state->AddField<std::uint32_t>("id", offsetof(State, m_id));
    state->AddField<std::int32_t>("status", offsetof(State, m_status));
    state->AddField<UtfString>("name", offsetof(State, m_name));
    TypeRegistry::RefreshTypeFlags(*state);

    using Proxy = StateMachine::StateProxy;
    Type* proxy = registry.GetType<Proxy>();
    proxy->AddField<std::uint32_t>("id", offsetof(Proxy, id));
    // A cache: never saved.
    proxy->AddField<State*>("state", offsetof(Proxy, state)).AddFlags(FieldFlags::NotSerialized);
    TypeRegistry::RefreshTypeFlags(*proxy);

    Type* machine = registry.GetType<StateMachine>();
    machine->AddField<StateMachine::StateMap>("states", offsetof(StateMachine, m_states));
    machine->AddField<std::uint32_t>("current_state", offsetof(StateMachine, m_currentState));
    machine->AddField<Proxy>("enter_state", offsetof(StateMachine, m_enterState));
    machine->AddField<Proxy>("execute_state", offsetof(StateMachine, m_executeState));
    machine->AddField<Proxy>("exit_state", offsetof(StateMachine, m_exitState));
    TypeRegistry::RefreshTypeFlags(*machine);

    using Function = LuaState::StateFunction;
    Type* function = registry.GetType<Function>();
    function->AddField<UtfString>("callback_name", offsetof(Function, m_callbackName));
    TypeRegistry::RefreshTypeFlags(*function);

    Type* luaState = registry.GetType<LuaState>();
    luaState->AddBase<State>();
    luaState->AddField<Timer>("duration", offsetof(LuaState, m_duration));
    luaState->AddField<bool>("has_duration_limit", offsetof(LuaState, m_hasDurationLimit));
    luaState->AddField<std::uint32_t>("state_id", offsetof(LuaState, m_stateId));
    luaState->AddField<LuaObject>("context", offsetof(LuaState, m_context)).AddFlags(FieldFlags::NotSerialized);
    // Spelled as the saved data has it.
    luaState->AddField<Timer>("update_inverval", offsetof(LuaState, m_update));
    luaState->AddField<Function>("on_enter", offsetof(LuaState, m_onEnter));
    luaState->AddField<Function>("on_execute", offsetof(LuaState, m_onExecute));
    luaState->AddField<Function>("on_exit", offsetof(LuaState, m_onExit));
    TypeRegistry::RefreshTypeFlags(*luaState);

    Type* luaMachine = registry.GetType<LuaStateMachine>();
    luaMachine->AddBase<StateMachine>();
    luaMachine->AddField<LuaObject>("context", offsetof(LuaStateMachine, m_context))
        .AddFlags(FieldFlags::NotSerialized);
    luaMachine->AddField<StringHash>("hash", offsetof(LuaStateMachine, m_hash));
    TypeRegistry::RefreshTypeFlags(*luaMachine);

    // Machines clone their states by these records: a gameplay state must not be cloned as a plain one.
    Type* gameplayState = registry.GetType<GameplayState>();
    gameplayState->AddBase<State>();
    gameplayState->AddField<Entity>("owner", offsetof(GameplayState, m_owner));
    TypeRegistry::RefreshTypeFlags(*gameplayState);

    Type* gameplayMachine = registry.GetType<GameplayStateMachine>();
    gameplayMachine->AddBase<StateMachine>();
    gameplayMachine->AddField<Entity>("owner", offsetof(GameplayStateMachine, m_owner));
    TypeRegistry::RefreshTypeFlags(*gameplayMachine);
}

// Each record may be asked for first; the registration is one and files them all.
VANT_QUEUE_TYPE_REGISTRATION(State, &RegisterStateMachineTypes);
VANT_QUEUE_TYPE_REGISTRATION(StateMachine, &RegisterStateMachineTypes);
VANT_QUEUE_TYPE_REGISTRATION(LuaState, &RegisterStateMachineTypes);
VANT_QUEUE_TYPE_REGISTRATION(LuaStateMachine, &RegisterStateMachineTypes);
VANT_QUEUE_TYPE_REGISTRATION(GameplayStateMachine, &RegisterStateMachineTypes);
VANT_QUEUE_TYPE_REGISTRATION(GameplayState, &RegisterStateMachineTypes);

} // namespace Vant
