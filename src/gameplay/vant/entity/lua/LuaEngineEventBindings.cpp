// The script classes of the engine's events.

#include "gameplay/vant/entity/lua/LuaEngineEventClasses.h"
#include "gameplay/vant/entity/lua/LuaEventClassBinding.h"
#include "vuz/vant/data/Database.h"

namespace Vant {

// Bound by luabind, so this is where it has the class of the database at hand.
void PushLuaEventValue(lua_State* state, Database* value) {
    if (!value) {
        lua_pushnil(state);
        return;
    }
    luabind::object(state, value).push(state);
}

int CountLuaEngineEventClasses() { return 0 VANT_LUA_ENGINE_EVENT_CLASSES(VANT_LUA_EVENT_ONE_ROW); }

} // namespace Vant

VANT_LUA_ENGINE_EVENT_CLASSES(VANT_BIND_LUA_EVENT_CLASS)
