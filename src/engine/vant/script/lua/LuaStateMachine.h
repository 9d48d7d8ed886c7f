#pragma once

#include "engine/vant/script/lua/StateMachine.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/script/LuaObject.h"

struct lua_State;

namespace Vant {

class LuaState;

// A machine owned by a script object (its context), whose states are LuaStates calling the object's
// methods. Scripts drive it through the Lua class "LuaStateMachine"; saved script data refers to it by
// its hash (of its address, set at construction; copies keep it).
class LuaStateMachine : public StateMachine {
public:
    LuaStateMachine();
    explicit LuaStateMachine(const LuaObject& context);
    LuaStateMachine(const LuaStateMachine& other);
    LuaStateMachine(LuaStateMachine&& other) noexcept;
    // The context goes first, then the states.
    ~LuaStateMachine() override;

    VANT_SELF_AWARE_TYPE(LuaStateMachine)

    // The owner made its object again: the machine and its LuaStates look their methods up in this one.
    void SetContext(const LuaObject& context);
    const LuaObject& GetContext() const { return m_context; }
    StringHash GetHash() const { return m_hash; }

private:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    StringHash m_hash;
    LuaObject m_context;
};

// Binds the Lua classes "LuaStateMachine" and "LuaState" into a state (the Lua registry does so for the
// worlds' states).
void BindLuaStateMachineClass(lua_State* state);
void BindLuaStateClass(lua_State* state);
// Pushes the state as a Lua value of the class "LuaState", which does not own it.
void PushLuaStateValue(lua_State* state, LuaState* object);
// Pushes the machine as a Lua value of the class "LuaStateMachine", which does not own it.
void PushLuaStateMachineValue(lua_State* state, LuaStateMachine* machine);
// The machine behind the Lua value at the index; null for any other value.
LuaStateMachine* GetLuaStateMachineValue(lua_State* state, int index);

} // namespace Vant
