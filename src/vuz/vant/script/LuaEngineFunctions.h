#pragma once

struct lua_State;

namespace Vant {

// The engine's functions for scripts, bound by the Lua registry (under the type hash of
// "CustomLuaRegistrar") into the states it runs on:
//   ResourceManager:ResourceExists(typeName, name)  whether the state's resource manager knows the resource
//                                                   (found, never loaded); "self" only identifies it
//   IsEnumFlagSet(value, flag)                      value == flag, or they share a bit
//   GetLogicTime()                                  the published logic time, in seconds
void RegisterEngineLuaFunctions(lua_State* state);

} // namespace Vant
