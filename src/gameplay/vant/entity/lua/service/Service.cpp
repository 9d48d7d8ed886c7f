#include "gameplay/vant/entity/lua/service/Service.h"

#include <lua.hpp>

namespace Vant {

Service::Service() = default;

Service::~Service() = default;

void Service::RegisterLua(lua_State* state) {
    lua_pushlightuserdata(state, this);
    lua_setglobal(state, GetTypeName());
}

void Service::Init() {}

} // namespace Vant
