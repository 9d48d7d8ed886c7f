#include "marrowlance/lua/LuaGameEventValues.h"

#include <lua.hpp>

#include "marrowlance/resource/ResourceBasket.h"

namespace Marrowlance {

void PushLuaEventValue(lua_State* state, const ResourceBasket&) { lua_pushnil(state); }

int CountLuaGameEventClasses() {
    return CountLuaGameEventClasses1() + CountLuaGameEventClasses2() + CountLuaGameEventClasses3();
}

} // namespace Marrowlance
