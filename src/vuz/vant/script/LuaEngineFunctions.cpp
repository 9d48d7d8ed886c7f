#include "vuz/vant/script/LuaEngineFunctions.h"

#include <cstdint>
#include <functional>

#include <lua.hpp>
#include <luabind/function.hpp>
#include <luabind/make_function.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>
#include <luabind/tag_function.hpp>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/script/LogicTime.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

bool LuaIsEnumFlagSet(int value, int flag) { return value == flag || (value & flag) != 0; }

float LuaGetLogicTime() { return static_cast<float>(static_cast<double>(GetLogicTime()) * 1e-6); }

// The table argument is the `ResourceManager` global itself, passed back by the method syntax.
bool LuaResourceExists(lua_State* state, const luabind::object&, const char* typeName, const char* name) {
    ResourceManager* resources = GetLuaResourceManager(state);
    if (!resources)
        return false;
    const StringHash type(StringHash::CalcHash(UtfStringView(typeName ? typeName : "")));
    const StringHash resource(StringHash::CalcHash(UtfStringView(name ? name : "")));
    return static_cast<bool>(resources->FindResource(resource, static_cast<TypeHash>(type.GetHash())));
}

} // namespace

void RegisterEngineLuaFunctions(lua_State* state) {
    using ResourceExistsFn = bool(lua_State*, const luabind::object&, const char*, const char*);
    luabind::object resourceManager = luabind::newtable(state);
    resourceManager["self"] = static_cast<double>(reinterpret_cast<std::uintptr_t>(GetLuaResourceManager(state)));
    resourceManager["ResourceExists"] = luabind::make_function(
        state, luabind::tag_function<ResourceExistsFn>(std::function<ResourceExistsFn>(&LuaResourceExists)));
    luabind::globals(state)["ResourceManager"] = resourceManager;

    // One function per subscript: a comma inside one is deprecated.
    luabind::module(state)[luabind::def(
        "IsEnumFlagSet", luabind::tag_function<bool(int, int)>(std::function<bool(int, int)>(&LuaIsEnumFlagSet)))];
    luabind::module(
        state)[luabind::def("GetLogicTime", luabind::tag_function<float()>(std::function<float()>(&LuaGetLogicTime)))];
}

namespace {

const StaticLuaRegistration g_engineLuaFunctionsQueued(MakeTypeHash("CustomLuaRegistrar"), &RegisterEngineLuaFunctions,
                                                       nullptr);

} // namespace

} // namespace Vant
