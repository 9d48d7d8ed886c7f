#pragma once

namespace Vant {

class TypeRegistry;

// Files the records of the state machines and their parts: "Timer", "LuaObject", "State", "StateProxy",
// "StateMachine" with its map "UnorderedMap_uintState4" (entries "Pair_uint_State4"; it holds owning
// pointers, so copying the map itself through its record is fatal), "StateFunction", "LuaState",
// "LuaStateMachine", "GameplayState" and "GameplayStateMachine". Registering again changes nothing.
void RegisterStateMachineTypes(TypeRegistry& registry);

} // namespace Vant
