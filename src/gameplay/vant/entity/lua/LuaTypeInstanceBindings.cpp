// The Lua class "TypeInstance": a view of a reflected value that scripts read and write as text and descend
// into by field name. Bound by value; its converter takes TypeInstance values, not self-aware objects.

#include <cstdio>
#include <string>

#include <lua.hpp>
#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "gameplay/vant/entity/lua/LuaTypeInstance.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/script/LuaRegistry.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {
namespace {

luabind::object LuaTypeInstanceNil(lua_State* state) {
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

std::string LuaTypeInstanceToString(const TypeInstance& instance) {
    char text[64];
    std::snprintf(text, sizeof text, "class Vant::TypeInstance:%p", static_cast<const void*>(&instance));
    return text;
}

luabind::object LuaTypeInstanceGetValue(const TypeInstance& instance, lua_State* state) {
    UtfString text;
    if (!TypeInstanceToText(instance, text))
        return LuaTypeInstanceNil(state);
    return luabind::object(state, std::string(text.data(), text.size()));
}

bool LuaTypeInstanceSetValue(const TypeInstance& instance, const std::string& text) {
    return TypeInstanceFromText(instance, UtfStringView(text.data(), text.size()));
}

luabind::object LuaTypeInstanceGetField(const TypeInstance& instance, const char* name, lua_State* state) {
    TypeInstance field = instance.GetField(name);
    if (field.IsNull())
        return LuaTypeInstanceNil(state);
    return luabind::object(state, field);
}

luabind::object ConvertTypeInstance(lua_State* state, const void* value) {
    if (!value)
        return LuaTypeInstanceNil(state);
    return luabind::object(state, *static_cast<const TypeInstance*>(value));
}

} // namespace

void BindLuaTypeInstanceClass(lua_State* state) {
    luabind::module(state)[luabind::class_<TypeInstance>("TypeInstance")
                               .def("__tostring", &LuaTypeInstanceToString)
                               .def("GetValue", &LuaTypeInstanceGetValue)
                               .def("SetValue", &LuaTypeInstanceSetValue)
                               .def("GetField", &LuaTypeInstanceGetField)];
}

namespace {

const StaticLuaRegistration g_luaTypeInstanceQueued(TypeHashOf<TypeInstance>(), &BindLuaTypeInstanceClass, nullptr,
                                                    &ConvertTypeInstance);

} // namespace

} // namespace Vant
