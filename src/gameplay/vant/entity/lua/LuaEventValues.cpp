#include "gameplay/vant/entity/lua/LuaEventValues.h"

#include <sstream>
#include <string>

#include <lua.hpp>

#include "engine/vant/entity/team/TeamId.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Color.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

void PushVector3(lua_State* state, const Math::Vector3& value) {
    lua_createtable(state, 0, 3);
    lua_pushnumber(state, static_cast<lua_Number>(value.x));
    lua_setfield(state, -2, "x");
    lua_pushnumber(state, static_cast<lua_Number>(value.y));
    lua_setfield(state, -2, "y");
    lua_pushnumber(state, static_cast<lua_Number>(value.z));
    lua_setfield(state, -2, "z");
}

void PushVector3List(lua_State* state, const Vector<Math::Vector3>& values) {
    lua_createtable(state, static_cast<int>(values.size()), 0);
    int position = 1;
    for (const Math::Vector3& value : values) {
        PushVector3(state, value);
        lua_rawseti(state, -2, position++);
    }
}

void PushLuaEventValue(lua_State* state, const Entity& value) {
    lua_pushnumber(state, static_cast<lua_Number>(value.GetHandle()));
}
void PushLuaEventValue(lua_State* state, std::int32_t value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }
void PushLuaEventValue(lua_State* state, std::uint32_t value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }
void PushLuaEventValue(lua_State* state, std::uint16_t value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }
void PushLuaEventValue(lua_State* state, float value) { lua_pushnumber(state, static_cast<lua_Number>(value)); }
void PushLuaEventValue(lua_State* state, bool value) { lua_pushboolean(state, value ? 1 : 0); }
void PushLuaEventValue(lua_State* state, const UtfString& value) { lua_pushlstring(state, value.data(), value.size()); }
void PushLuaEventValue(lua_State* state, const StringHash& value) {
    lua_pushnumber(state, static_cast<lua_Number>(value.GetHash()));
}
void PushLuaEventValue(lua_State* state, const TeamId& value) {
    lua_pushnumber(state, static_cast<lua_Number>(value.GetValue()));
}
void PushLuaEventValue(lua_State* state, const IdString& value) {
    lua_pushnumber(state, static_cast<lua_Number>(value.GetHash()));
}
void PushLuaEventValue(lua_State* state, const Color& value) {
    lua_createtable(state, 0, 4);
    lua_pushnumber(state, static_cast<lua_Number>(value.r));
    lua_setfield(state, -2, "r");
    lua_pushnumber(state, static_cast<lua_Number>(value.g));
    lua_setfield(state, -2, "g");
    lua_pushnumber(state, static_cast<lua_Number>(value.b));
    lua_setfield(state, -2, "b");
    lua_pushnumber(state, static_cast<lua_Number>(value.a));
    lua_setfield(state, -2, "a");
}
void PushLuaEventText(lua_State* state, const char* qualifiedName, const void* address) {
    std::ostringstream text;
    text << "class " << qualifiedName << ':' << address;
    const std::string written = text.str();
    lua_pushlstring(state, written.data(), written.size());
}

} // namespace Vant
