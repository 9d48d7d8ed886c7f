// The script classes of the game's events, part 1 of 3.

#include "gameplay/vant/entity/lua/LuaEventClassBinding.h"
#include "marrowlance/lua/LuaGameEventClasses.h"
#include "marrowlance/lua/LuaGameEventValues.h"

MARROWLANCE_LUA_GAME_EVENT_CLASSES_1(VANT_BIND_LUA_EVENT_CLASS)

int Marrowlance::CountLuaGameEventClasses1() { return 0 MARROWLANCE_LUA_GAME_EVENT_CLASSES_1(VANT_LUA_EVENT_ONE_ROW); }
