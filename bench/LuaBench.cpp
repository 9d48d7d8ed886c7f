// Lua: calls from scripts into native functions and from native code into script methods, and the cost
// of a state and of compiling scripts. Each engine path is measured beside the plain Lua C API peer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <lua.hpp>
#include <luabind/function.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "engine/vant/script/lua/LuaState.h"
#include "engine/vant/script/lua/LuaStateMachine.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaEngineFunctions.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace {

constexpr int kLuaBenchCalls = 100000;

void LuaBenchRun(lua_State* state, const std::string& text) {
    if (luaL_loadbuffer(state, text.data(), text.size(), "bench") != 0 || lua_pcall(state, 0, 0, 0) != 0) {
        std::fprintf(stderr, "bench script failed: %s\n", lua_tostring(state, -1));
        std::abort();
    }
}

int LuaBenchRawFlagSet(lua_State* state) {
    const lua_Integer value = luaL_checkinteger(state, 1);
    const lua_Integer flag = luaL_checkinteger(state, 2);
    lua_pushboolean(state, value == flag || (value & flag) != 0);
    return 1;
}

bool LuaBenchFlagSet(int value, int flag) { return value == flag || (value & flag) != 0; }

// Scripts calling a native function 10^5 times: (0) a Lua function (the JIT compiles it), (1) a plain
// lua_CFunction, (2) the engine's binding (luabind over std::function), (3) luabind over a function pointer.
void BM_LuaCallIntoNative(benchmark::State& bench) {
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    switch (bench.range(0)) {
    case 0:
        LuaBenchRun(state, "function Flag(v, f) return v == f or bit.band(v, f) ~= 0 end");
        break;
    case 1:
        lua_register(state, "Flag", &LuaBenchRawFlagSet);
        break;
    case 2:
        Vant::RegisterEngineLuaFunctions(state);
        LuaBenchRun(state, "Flag = IsEnumFlagSet");
        break;
    default:
        luabind::module(state)[luabind::def("Flag", &LuaBenchFlagSet)];
        break;
    }
    LuaBenchRun(state, "function Loop(n) local F, c = Flag, 0 for i = 1, n do if F(i, 2) then c = c + 1 end end "
                       "return c end");
    for (auto _ : bench) {
        lua_getglobal(state, "Loop");
        lua_pushinteger(state, kLuaBenchCalls);
        lua_call(state, 1, 1);
        benchmark::DoNotOptimize(lua_tointeger(state, -1));
        lua_pop(state, 1);
    }
    bench.SetItemsProcessed(bench.iterations() * kLuaBenchCalls);
}
BENCHMARK(BM_LuaCallIntoNative)->DenseRange(0, 3)->ArgName("path");

const char* const kLuaBenchOwner = R"(
owner = { count = 0 }
function owner:Execute(state, dt) self.count = self.count + 1 end
)";

// Native code calling a script method (self, state, time): the plain registry reference and pcall, against
// one update of a state machine whose state executes that method (name scope, luabind's protected call with
// the error handler, the machine's bookkeeping).
void BM_LuaCallFromNative(benchmark::State& bench) {
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    Vant::LuaRegistry::GetInstance().RegisterAll(state, *Vant::TypeRegistry::GetInstance());
    LuaBenchRun(state, kLuaBenchOwner);
    lua_getglobal(state, "owner");
    Vant::LuaObject owner =
        Vant::LuaObject::FromTop(state, Vant::IdString(Vant::StringHash("bench/owner.lua").GetHash()));
    if (bench.range(0) == 0) {
        owner.Push();
        lua_getfield(state, -1, "Execute");
        const int method = luaL_ref(state, LUA_REGISTRYINDEX);
        lua_pop(state, 1);
        for (auto _ : bench) {
            lua_rawgeti(state, LUA_REGISTRYINDEX, method);
            owner.Push();
            lua_pushnil(state);
            lua_pushnumber(state, 0.033);
            if (lua_pcall(state, 3, 0, 0) != 0)
                std::abort();
        }
        luaL_unref(state, LUA_REGISTRYINDEX, method);
    } else {
        Vant::LuaStateMachine machine(owner);
        auto run = Vant::MakeUnique<Vant::LuaState>(Vant::GetAllocatorCore(), owner, Vant::UtfStringView("Run"));
        run->SetCallback(Vant::LuaState::kCallbackExecute, "Execute");
        machine.AddState(std::move(run));
        machine.ChangeState("Run");
        machine.Update(0.033f);
        for (auto _ : bench)
            machine.Update(0.033f);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_LuaCallFromNative)->Arg(0)->Arg(1)->ArgName("machine");

// A state as the engine makes it (libraries one by one, luabind, `Assert`, the module loader) against
// luaL_newstate with luaL_openlibs.
void BM_LuaCreateState(benchmark::State& bench) {
    for (auto _ : bench) {
        if (bench.range(0) == 0) {
            lua_State* state = luaL_newstate();
            luaL_openlibs(state);
            lua_close(state);
        } else {
            Vant::LuaStateHolder holder = Vant::CreateLuaState();
            benchmark::DoNotOptimize(holder.get());
        }
    }
}
BENCHMARK(BM_LuaCreateState)->Arg(0)->Arg(1)->ArgName("engine");

int LuaBenchWriter(lua_State*, const void* data, std::size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// Compiling 100 small scripts as the script resources do (a fresh state per script), against a plain
// state, load and dump per script.
void BM_LuaCompileScripts(benchmark::State& bench) {
    std::string sources[100];
    for (int i = 0; i < 100; ++i)
        sources[i] = "local Unit = {}\nUnit.__index = Unit\nfunction Unit:init() self.health = " + std::to_string(i) +
                     " end\nfunction Unit:Update(state, dt) self.health = self.health - dt end\nreturn Unit\n";
    for (auto _ : bench) {
        for (const std::string& text : sources) {
            if (bench.range(0) == 0) {
                lua_State* state = luaL_newstate();
                luaL_openlibs(state);
                std::string bytecode;
                if (luaL_loadbuffer(state, text.data(), text.size(), "@bench.lua") != 0 ||
                    lua_dump(state, &LuaBenchWriter, &bytecode) != 0)
                    std::abort();
                lua_close(state);
                benchmark::DoNotOptimize(bytecode.data());
            } else {
                Vant::MemoryStream source;
                source.Write(text.data(), static_cast<std::int64_t>(text.size()));
                Vant::MemoryStream bytecode;
                Vant::LuaStateHolder holder = Vant::CreateLuaState();
                if (Vant::CompileLuaScript(holder.get(), source, bytecode, Vant::StringHash("bench.lua")) != 0)
                    std::abort();
            }
        }
    }
    bench.SetItemsProcessed(bench.iterations() * 100);
}
BENCHMARK(BM_LuaCompileScripts)->Arg(0)->Arg(1)->ArgName("engine");

} // namespace
