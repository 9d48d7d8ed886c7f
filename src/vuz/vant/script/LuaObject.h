#pragma once

#include "vuz/vant/base/IdString.h"

struct lua_State;

namespace Vant {

class TypeRegistry;

// A Lua value kept by native code: a reference in its state's registry, with the name of the script it
// belongs to (the name calls into it are reported under). The nil object has no state. Copies take a new
// reference to the same value; destroying one releases its reference. Used on its state's thread only, and
// released before the state closes.
class LuaObject {
public:
    static constexpr int kNoReference = -2;

    LuaObject() = default;
    // Takes the value on top of the stack (popped). A nil value gives the nil object.
    static LuaObject FromTop(lua_State* state, IdString scriptName);
    // A reference to the value at the index, which stays on the stack.
    static LuaObject FromIndex(lua_State* state, int index, IdString scriptName);

    LuaObject(const LuaObject& other);
    LuaObject(LuaObject&& other) noexcept;
    LuaObject& operator=(const LuaObject& other);
    LuaObject& operator=(LuaObject&& other) noexcept;
    ~LuaObject();

    bool IsNil() const { return m_state == nullptr; }
    lua_State* GetState() const { return m_state; }
    int GetReference() const { return m_reference; }
    IdString GetScriptName() const { return m_scriptName; }
    void SetScriptName(IdString scriptName) { m_scriptName = scriptName; }

    // Pushes the value onto its state's stack (nil for the nil object, which has no state to push to:
    // then nothing is pushed).
    void Push() const;
    // Calls the value with no arguments through luabind's protected call, under the script's name; its one
    // result. A run-time error takes the "LUA CRASH" path. The nil object gives the nil object.
    LuaObject Call() const;
    // Releases the reference: the nil object from now on.
    void Reset();

private:
    friend void RegisterLuaObjectType(TypeRegistry& registry);

    lua_State* m_state = nullptr;
    int m_reference = kNoReference;
    IdString m_scriptName;
};

// Files "LuaObject": the field "script_name" (IdString); nothing of it is saved by the holders.
void RegisterLuaObjectType(TypeRegistry& registry);

} // namespace Vant
