// The Lua classes "LuaStateMachine" and "LuaState", and their converters.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include <lua.hpp>
#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "engine/vant/script/lua/LuaState.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

constexpr const char* kLuaStateMachineLocation = "engine/vant/script/lua/LuaStateMachine";

// "<class>:<address>", the class as the run-time type information names it.
std::string DescribeNativeObject(const std::type_info& type, const void* object) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text(status == 0 && readable ? readable : type.name());
    std::free(readable);
    char address[32];
    std::snprintf(address, sizeof address, ":%p", object);
    return text + address;
}

LuaState* LuaMachineGetState(LuaStateMachine& machine, const char* name) {
    return dynamic_cast<LuaState*>(machine.GetState(UtfStringView(name)));
}

// The callback names of the table must be strings: anything else is a failed cast, which ends the process.
void LuaMachineAddState(LuaStateMachine& machine, const char* name, const luabind::object& table) {
    UniquePtr<LuaState> state = MakeUnique<LuaState>(GetAllocatorCore(), machine.GetContext(), UtfStringView(name));
    const luabind::object enter = table["enter"];
    const luabind::object execute = table["execute"];
    const luabind::object exit = table["exit"];
    const luabind::object interval = table["interval"];
    const luabind::object* callbacks[] = {&enter, &execute, &exit};
    for (int kind = LuaState::kCallbackEnter; kind <= LuaState::kCallbackExit; ++kind) {
        if (luabind::type(*callbacks[kind]) != LUA_TNIL)
            state->SetCallback(kind, UtfStringView(luabind::object_cast<std::string>(*callbacks[kind]).c_str()));
    }
    // A numeric string is no number here.
    if (luabind::type(interval) == LUA_TNUMBER)
        state->SetUpdateInterval(luabind::object_cast<float>(interval));
    machine.AddState(std::move(state));
}

LuaState* LuaMachineChangeState(LuaStateMachine& machine, const char* name) {
    State* state = machine.ChangeState(UtfStringView(name));
    if (!state) {
        if (IsLoggingEnabled()) {
            UtfString line("Error : There is no state: ");
            line += name;
            Log(line.c_str(), kLuaStateMachineLocation);
        }
        return nullptr;
    }
    return dynamic_cast<LuaState*>(state);
}

void LuaMachineDeleteState(LuaStateMachine& machine, const char* name) { machine.DeleteState(UtfStringView(name)); }

void LuaMachineDeactivate(LuaStateMachine& machine) { machine.Deactivate(); }

const char* LuaMachineGetCurrentState(const LuaStateMachine& machine) { return machine.GetCurrentState().c_str(); }

std::string LuaMachineToString(const LuaStateMachine& machine) {
    return DescribeNativeObject(typeid(machine), &machine);
}

void LuaStateShutdown(LuaState& state) { state.Shutdown(); }

void LuaStateExit(LuaState& state) { state.Exit(); }

std::string LuaStateToString(const LuaState& state) { return DescribeNativeObject(typeid(state), &state); }

luabind::object LuaNil(lua_State* state) {
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

// The native object itself, not owned by the Lua value.
luabind::object ConvertLuaStateMachine(lua_State* state, SelfAwareType* object) {
    if (!object)
        return LuaNil(state);
    return luabind::object(state, static_cast<LuaStateMachine*>(object));
}

luabind::object ConvertLuaState(lua_State* state, SelfAwareType* object) {
    if (!object)
        return LuaNil(state);
    return luabind::object(state, static_cast<LuaState*>(object));
}

} // namespace

void PushLuaStateValue(lua_State* state, LuaState* object) { luabind::object(state, object).push(state); }

void PushLuaStateMachineValue(lua_State* state, LuaStateMachine* machine) {
    luabind::object(state, machine).push(state);
}

LuaStateMachine* GetLuaStateMachineValue(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TUSERDATA)
        return nullptr;
    luabind::object value(luabind::from_stack(state, index));
    boost::optional<LuaStateMachine*> machine = luabind::object_cast_nothrow<LuaStateMachine*>(value);
    return machine ? *machine : nullptr;
}

void BindLuaStateMachineClass(lua_State* state) {
    luabind::module(state)[luabind::class_<LuaStateMachine>("LuaStateMachine")
                               .def("GetState", &LuaMachineGetState)
                               .def("AddState", &LuaMachineAddState)
                               .def("ChangeState", &LuaMachineChangeState)
                               .def("DeleteState", &LuaMachineDeleteState)
                               .def("Deactivate", &LuaMachineDeactivate)
                               .def("GetCurrentState", &LuaMachineGetCurrentState)
                               .def("__tostring", &LuaMachineToString)];
}

void BindLuaStateClass(lua_State* state) {
    luabind::module(state)[luabind::class_<LuaState>("LuaState")
                               .def("GetDuration", &LuaState::GetDuration)
                               .def("GetDurationLimit", &LuaState::GetDurationLimit)
                               .def("SetDurationLimit", &LuaState::SetDurationLimit)
                               .def("ClearDurationLimit", &LuaState::ClearDurationLimit)
                               .def("SetUpdateInterval", &LuaState::SetUpdateInterval)
                               .def("GetUpdateInterval", &LuaState::GetUpdateInterval)
                               .def("Shutdown", &LuaStateShutdown)
                               .def("Exit", &LuaStateExit)
                               .def("__tostring", &LuaStateToString)];
}

VANT_QUEUE_LUA_REGISTRATION(LuaStateMachine, &BindLuaStateMachineClass, &ConvertLuaStateMachine);
VANT_QUEUE_LUA_REGISTRATION(LuaState, &BindLuaStateClass, &ConvertLuaState);

} // namespace Vant
