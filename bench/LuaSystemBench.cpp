// The world's Lua system on its two hot paths: an entity event handed to many script handlers, and the
// per-step update of many script objects. Each is measured beside the same calls made through a plain
// lua_pcall loop over registry references.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "gameplay/vant/entity/lua/LuaEventHandlerContainer.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/event/EventTypeId.h"
#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace LuaSystemBench {

struct LuaBenchEvent : Vant::EntityEventBase {
    std::int32_t value = 0;
};

} // namespace LuaSystemBench

VANT_EVENT_TYPE_HASH(LuaSystemBench::LuaBenchEvent);

namespace LuaSystemBench {

constexpr const char* kHandlerBody = "local v = event.value";

// The event as scripts get it: a table made once per event.
void PushBenchEvent(lua_State* state, const LuaBenchEvent& event) {
    lua_createtable(state, 0, 2);
    lua_pushnumber(state, event.GetEntity().GetHandle());
    lua_setfield(state, -2, "entity");
    lua_pushnumber(state, event.value);
    lua_setfield(state, -2, "value");
}

luabind::object ConvertBenchEvent(lua_State* state, Vant::SelfAwareType* object) {
    PushBenchEvent(state, *reinterpret_cast<const LuaBenchEvent*>(object));
    luabind::object value(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return value;
}

void RunOrAbort(lua_State* state, const std::string& text) {
    if (luaL_loadbuffer(state, text.data(), text.size(), "bench") != 0 || lua_pcall(state, 0, 0, 0) != 0) {
        std::fprintf(stderr, "bench script failed: %s\n", lua_tostring(state, -1));
        std::abort();
    }
}

// n script objects in a world, initialised.
struct ScriptedWorld {
    ScriptedWorld(int count, const std::string& body) {
        Vant::SharedPtr<Vant::LuaScript> script =
            lua.AddScript("bench/probe.lua", LuaSystemTestSupport::ProbeScript(body));
        for (int i = 0; i < count; ++i)
            lua.Spawn(script);
        lua.system->Update(0.0f);
        lua.Run("trace = {}");
    }
    LuaSystemTestSupport::LuaWorld lua;
};

// n (function, self) pairs of plain tables, as registry references.
struct PlainCalls {
    PlainCalls(lua_State* state, int count, const std::string& method) : state(state) {
        RunOrAbort(state, "Plain = {} function Plain:Call(a, b) " + method +
                              " end "
                              "function NewPlain() return setmetatable({}, { __index = Plain }) end");
        for (int i = 0; i < count; ++i) {
            lua_getglobal(state, "NewPlain");
            lua_call(state, 0, 1);
            lua_getfield(state, -1, "Call");
            functions.push_back(luaL_ref(state, LUA_REGISTRYINDEX));
            selves.push_back(luaL_ref(state, LUA_REGISTRYINDEX));
        }
    }
    lua_State* state;
    std::vector<int> functions;
    std::vector<int> selves;
};

// One entity event to n handlers subscribed for every entity: (0) the world's handler container with the
// event's converter, (1) a plain lua_pcall loop over the same number of functions.
void BM_LuaEventToHandlers(benchmark::State& bench) {
    const int handlers = static_cast<int>(bench.range(1));
    ScriptedWorld world(handlers, std::string("function Probe:init() self:RegisterHandler(INVALID_ID, "
                                              "'LuaBenchEvent', 'OnAny') end "
                                              "function Probe:OnAny(event) ") +
                                      kHandlerBody + " end");
    lua_State* state = world.lua.state();
    LuaBenchEvent event;
    event.m_entity = Vant::Entity(5);
    event.value = 3;
    if (bench.range(0) == 0) {
        const std::uint32_t id = Vant::EventTypeIdOf<LuaBenchEvent>();
        Vant::LuaRegistry::GetInstance().SetConverter(Vant::TypeHash(id), &ConvertBenchEvent);
        Vant::LuaEventHandlerContainer* container = world.lua.system->FindLuaContainer(id);
        if (!container || container->GetHandlerCount(Vant::Entity()) != static_cast<std::size_t>(handlers)) {
            std::fprintf(stderr, "bench handlers not subscribed\n");
            std::abort();
        }
        for (auto _ : bench)
            container->Dispatch(id, event.GetEntity(), &event, 1);
    } else {
        PlainCalls plain(state, handlers, std::string("local event = a ") + kHandlerBody);
        for (auto _ : bench) {
            PushBenchEvent(state, event);
            const int value = lua_gettop(state);
            for (int i = 0; i < handlers; ++i) {
                lua_rawgeti(state, LUA_REGISTRYINDEX, plain.functions[i]);
                lua_rawgeti(state, LUA_REGISTRYINDEX, plain.selves[i]);
                lua_pushvalue(state, value);
                if (lua_pcall(state, 2, 1, 0) != 0)
                    std::abort();
                lua_pop(state, 1);
            }
            lua_pop(state, 1);
        }
    }
    bench.SetItemsProcessed(bench.iterations() * handlers);
}
BENCHMARK(BM_LuaEventToHandlers)->ArgsProduct({{0, 1}, {1000}})->ArgNames({"path", "handlers"});

// One update of n script objects, each with one state machine whose state executes a method: (0) the
// system's object update (collect, machines, release), (1) a plain lua_pcall loop calling the same number of
// methods with (self, nil, dt).
void BM_LuaUpdateObjects(benchmark::State& bench) {
    const int objects = static_cast<int>(bench.range(1));
    ScriptedWorld world(objects, "function Probe:Run(state, dt) end");
    lua_State* state = world.lua.state();
    if (bench.range(0) == 0) {
        for (auto _ : bench)
            world.lua.system->UpdateObjects(0.033f);
    } else {
        PlainCalls plain(state, objects, "");
        for (auto _ : bench) {
            for (int i = 0; i < objects; ++i) {
                lua_rawgeti(state, LUA_REGISTRYINDEX, plain.functions[i]);
                lua_rawgeti(state, LUA_REGISTRYINDEX, plain.selves[i]);
                lua_pushnil(state);
                lua_pushnumber(state, 0.033);
                if (lua_pcall(state, 3, 0, 0) != 0)
                    std::abort();
            }
        }
    }
    bench.SetItemsProcessed(bench.iterations() * objects);
}
BENCHMARK(BM_LuaUpdateObjects)
    ->ArgsProduct({{0, 1}, {10000}})
    ->ArgNames({"path", "objects"})
    ->Unit(benchmark::kMicrosecond);

} // namespace LuaSystemBench
