#pragma once

#include <cstdint>
#include <string>

#include <lua.hpp>

#include "engine/vant/entity/World.h"
#include "engine/vant/script/lua/LuaPlugin.h"
#include "engine/vant/script/lua/LuaScript.h"
#include "gameplay/vant/entity/component/DatabaseComponent.h"
#include "gameplay/vant/entity/lua/LuaComponent.h"
#include "gameplay/vant/entity/lua/LuaSystem.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace LuaSystemTestSupport {

// A world with a Lua system whose scripts come from memory, through a resource manager of its own.
class LuaWorld {
public:
    explicit LuaWorld(std::uint64_t seed = 7) {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        Vant::RegisterLuaComponentType(registry);
        Vant::RegisterDatabaseComponentType(registry);
        for (const Vant::TypeRegistrar::Entry& entry : Vant::TypeRegistrar::GetInstance()->GetEntries()) {
            if (entry.hash == Vant::TypeHashOf<Vant::Database>() && entry.function)
                entry.function(registry);
        }
        plugin = static_cast<Vant::LuaPlugin*>(
            resources.AddPlugin(Vant::MakeUnique<Vant::LuaPlugin>(Vant::GetAllocatorCore())));
        Vant::SharedPtr<Vant::LuaSystem> made =
            Vant::MakeShared<Vant::LuaSystem>(Vant::GetAllocatorCore(), seed, &resources);
        system = made.get();
        world.AddSystem(made);
        luaComponentId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::LuaComponent>());
        databaseComponentId = world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::DatabaseComponent>());
    }

    lua_State* state() const { return system->GetLuaState(); }

    // A script compiled from the text and known to the resources under the name.
    Vant::SharedPtr<Vant::LuaScript> AddScript(const char* name, const std::string& text) {
        Vant::MemoryStream source;
        source.Write(text.data(), static_cast<std::int64_t>(text.size()));
        source.Seek(0, 0);
        plugin->AddScriptFromSource(Vant::UtfStringView(name), source);
        return resources.Get<Vant::LuaScript>(Vant::StringHash(name));
    }

    // An entity with a LuaComponent of the script and, when given, these defaults.
    Vant::Entity Spawn(const Vant::SharedPtr<Vant::LuaScript>& script, const Vant::Database* defaults = nullptr) {
        Vant::Entity entity = world.CreateEntity();
        Vant::LuaComponent component(script);
        if (defaults)
            *component.database = *defaults;
        world.AddComponent(entity, luaComponentId, &component, true);
        return entity;
    }

    Vant::LuaComponent* Component(Vant::Entity entity) {
        return static_cast<Vant::LuaComponent*>(
            world.GetEcs().GetComponent(entity, luaComponentId, Vant::ComponentAccess::Read));
    }
    Vant::DatabaseComponent* Databases(Vant::Entity entity) {
        return static_cast<Vant::DatabaseComponent*>(
            world.GetEcs().GetComponent(entity, databaseComponentId, Vant::ComponentAccess::Read));
    }

    // Runs text in the system's state; false with the error left in the global `error` otherwise.
    bool Run(const std::string& text) {
        if (luaL_loadbuffer(state(), text.data(), text.size(), "test") != 0 || lua_pcall(state(), 0, 0, 0) != 0) {
            lua_setglobal(state(), "error");
            return false;
        }
        return true;
    }

    // What the scripts appended to the global `trace` since the last call, joined by ", ".
    std::string Trace() {
        Run("joined = table.concat(trace or {}, ', ') trace = {}");
        lua_getglobal(state(), "joined");
        std::string text = lua_tostring(state(), -1) ? lua_tostring(state(), -1) : "";
        lua_pop(state(), 1);
        return text;
    }

    Vant::ResourceManager resources;
    Vant::LuaPlugin* plugin = nullptr;
    Vant::World world;
    Vant::LuaSystem* system = nullptr;
    std::int32_t luaComponentId = -1;
    std::int32_t databaseComponentId = -1;
};

// A script class derived from "LuaEntityObject" whose entries and state machine leave a trace; the body
// is put inside the class (methods of `Probe`).
inline std::string ProbeScript(const std::string& body = "") {
    return R"(
class 'Probe' (LuaEntityObject)
function Probe:__init() LuaEntityObject.__init(self, self) end
local function Note(text) trace = trace or {} trace[#trace + 1] = text end
Probe.Note = Note
function Probe:init()
  Note('init ' .. self.entity)
  self.machine = self:CreateStateMachine()
  self.machine:AddState('run', { execute = 'Run' })
  self.machine:ChangeState('run')
end
function Probe:OnLoad() Note('load ' .. self.entity) end
function Probe:Run(state, dt) Note('run ' .. self.entity) end
function Probe:OnRelease() Note('release ' .. self.entity) end
)" + body + "\nreturn Probe\n";
}

} // namespace LuaSystemTestSupport
