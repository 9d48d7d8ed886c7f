#pragma once

#include "gameplay/vant/entity/lua/LuaEntityObject.h"

namespace Vant {

class TypeRegistry;

// The native side of an objective's script object: objective scripts derive their classes from the Lua class
// "LuaObjectiveScript". Adds nothing to the script object it is.
class LuaObjectiveScript : public LuaEntityObject {
public:
    LuaObjectiveScript() = default;
    explicit LuaObjectiveScript(const LuaObject& self) : LuaEntityObject(self) {}

    VANT_SELF_AWARE_TYPE(LuaObjectiveScript)
};

// Files "LuaObjectiveScript" (base "LuaEntityObject", no fields of its own).
void RegisterLuaObjectiveScriptType(TypeRegistry& registry);

// The Lua class "LuaObjectiveScript", for scripts to derive from.
void BindLuaObjectiveScriptClass(lua_State* state);

} // namespace Vant
