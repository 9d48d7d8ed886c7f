// Script objects on two paths that grow with the size of a script's state: reading and writing a member
// (kept in the object's property map, not in the instance table), and saving the state of many objects
// (packing their members and tables, then a binary write and read). Each beside a plain Lua peer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/vant/script/lua/LuaStateMachine.h"
#include "gameplay/vant/entity/lua/LuaEntityObject.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"

namespace LuaScriptObjectBench {

void RunOrAbort(lua_State* state, const std::string& text) {
    if (luaL_loadbuffer(state, text.data(), text.size(), "bench") != 0 || lua_pcall(state, 0, 0, 0) != 0) {
        std::fprintf(stderr, "bench script failed: %s\n", lua_tostring(state, -1));
        std::abort();
    }
}

// A script whose objects hold 50 number fields and 3 nested tables of 10 entries each.
std::string StateScript() {
    return R"(
class 'Saved' (LuaEntityObject)
function Saved:__init() LuaEntityObject.__init(self, self) end
function Saved:init()
  for i = 1, 50 do self['field' .. i] = i * 0.5 end
  for t = 1, 3 do
    local inner = {}
    for i = 1, 10 do inner[i] = { value = i, name = 'n' .. i } end
    self['table' .. t] = inner
  end
end
return Saved
)";
}

struct SavedWorld {
    explicit SavedWorld(int count) {
        Vant::SharedPtr<Vant::LuaScript> script = lua.AddScript("bench/saved.lua", StateScript());
        for (int i = 0; i < count; ++i)
            entities.push_back(lua.Spawn(script));
        lua.system->Update(0.0f);
    }
    Vant::LuaEntityObject& Object(std::size_t index) { return *lua.Component(entities[index])->object; }
    LuaSystemTestSupport::LuaWorld lua;
    std::vector<Vant::Entity> entities;
};

// 10^6 reads and writes of `self.x` in a Lua loop: (0) on a script object, through its property map,
// (1) on a plain table.
void BM_LuaMemberAccess(benchmark::State& bench) {
    SavedWorld world(1);
    lua_State* state = world.lua.state();
    if (bench.range(0) == 0)
        world.Object(0).GetContext().Push();
    else
        lua_newtable(state);
    lua_setglobal(state, "target");
    RunOrAbort(state, "target.x = 0 function Touch() local s = target for i = 1, 1000000 do s.x = s.x + 1 end end");
    for (auto _ : bench)
        RunOrAbort(state, "Touch()");
    bench.SetItemsProcessed(bench.iterations() * 1000000);
}
BENCHMARK(BM_LuaMemberAccess)->Arg(0)->Arg(1)->ArgName("path")->Unit(benchmark::kMillisecond);

// Saving 1000 script objects: (0) pack each object, write the packs with the binary serializer and read
// them back; (1) walk the same members with lua_next and append numbers and strings to a byte buffer.
void BM_LuaSaveObjects(benchmark::State& bench) {
    constexpr int kObjects = 1000;
    SavedWorld world(kObjects);
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterLuaPackedTypes(registry);
    lua_State* state = world.lua.state();
    if (bench.range(0) == 0) {
        for (auto _ : bench) {
            Vant::MemoryStream stream;
            {
                Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
                for (int i = 0; i < kObjects; ++i) {
                    Vant::LuaEntityPackedObject packed;
                    world.Object(static_cast<std::size_t>(i)).Pack(packed);
                    writer.Serialize(*registry.GetType<Vant::LuaEntityPackedObject>(), &packed);
                }
            }
            stream.Seek(0, 0);
            Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
            for (int i = 0; i < kObjects; ++i) {
                Vant::LuaEntityPackedObject loaded;
                reader.Serialize(*registry.GetType<Vant::LuaEntityPackedObject>(), &loaded);
                benchmark::DoNotOptimize(loaded.storage.size());
            }
        }
    } else {
        // The peer: the same values as plain Lua tables, written by a recursive walk.
        RunOrAbort(state, "plain = {} for o = 1, 1000 do local t = {} "
                          "for i = 1, 50 do t['field' .. i] = i * 0.5 end "
                          "for k = 1, 3 do local inner = {} for i = 1, 10 do inner[i] = { value = i, name = 'n' .. i } "
                          "end t['table' .. k] = inner end plain[o] = t end");
        std::string buffer;
        auto walk = [&](auto&& self, int index) -> void {
            lua_pushnil(state);
            while (lua_next(state, index) != 0) {
                for (int slot : {-2, -1}) {
                    if (lua_type(state, slot) == LUA_TNUMBER) {
                        const lua_Number number = lua_tonumber(state, slot);
                        buffer.append(reinterpret_cast<const char*>(&number), sizeof number);
                    } else if (lua_type(state, slot) == LUA_TSTRING) {
                        std::size_t length = 0;
                        const char* text = lua_tolstring(state, slot, &length);
                        buffer.append(text, length);
                    }
                }
                if (lua_istable(state, -1))
                    self(self, lua_gettop(state));
                lua_pop(state, 1);
            }
        };
        for (auto _ : bench) {
            buffer.clear();
            lua_getglobal(state, "plain");
            walk(walk, lua_gettop(state));
            lua_pop(state, 1);
            benchmark::DoNotOptimize(buffer.size());
        }
    }
    bench.SetItemsProcessed(bench.iterations() * kObjects);
}
BENCHMARK(BM_LuaSaveObjects)->Arg(0)->Arg(1)->ArgName("path")->Unit(benchmark::kMillisecond);

} // namespace LuaScriptObjectBench
