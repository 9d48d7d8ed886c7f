// The Lua class "MapGenerator" and its converter.

#include <cstdio>
#include <string>

#include <lua.hpp>
#include <luabind/class.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "gameplay/vant/entity/lua/LuaEventValues.h"
#include "marrowlance/map/MapGenerator.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Marrowlance {

namespace {

std::string MapGeneratorToString(const MapGenerator& generator) {
    char address[32];
    std::snprintf(address, sizeof address, ":%p", static_cast<const void*>(&generator));
    return std::string("MapGenerator") + address;
}

// Entities reach scripts as their handle numbers; the invalid one as all bits set.
std::uint32_t MapGeneratorSelectSpawnPoint(MapGenerator& generator) { return generator.SelectSpawnPoint().GetHandle(); }

// A nil database spawns with the defaults.
void MapGeneratorSpawnResourceVolume(MapGenerator& generator, std::uint32_t entity, const Vant::Database* database) {
    generator.SpawnResourceVolume(Vant::Entity(entity), database ? *database : Vant::Database());
}

luabind::object MapGeneratorGetTilePositions(MapGenerator& generator, lua_State* state, const char* name) {
    Vant::PushVector3List(state, generator.GetTilePositions(Vant::UtfStringView(name ? name : "")));
    luabind::object positions(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return positions;
}

void BindMapGeneratorClass(lua_State* state) {
    luabind::module(state)[luabind::class_<MapGenerator>("MapGenerator")
                               .def("__tostring", &MapGeneratorToString)
                               .def("SelectSpawnPoint", &MapGeneratorSelectSpawnPoint)
                               .def("SpawnResourceVolume", &MapGeneratorSpawnResourceVolume)
                               .def("GetTilePositions", &MapGeneratorGetTilePositions)];
}

luabind::object MapGeneratorNil(lua_State* state) {
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

// The engine object itself: the script holds a reference, never a copy.
luabind::object ConvertMapGenerator(lua_State* state, const void* value) {
    if (!value)
        return MapGeneratorNil(state);
    return luabind::object(state, const_cast<MapGenerator*>(static_cast<const MapGenerator*>(value)));
}

const Vant::StaticLuaRegistration g_mapGeneratorLuaQueued(Vant::TypeHashOf<MapGenerator>(), &BindMapGeneratorClass,
                                                          nullptr, &ConvertMapGenerator);

} // namespace

void SetMapGeneratorLuaGlobal(lua_State* state, MapGenerator* generator) {
    if (!state)
        return;
    ConvertMapGenerator(state, generator).push(state);
    lua_setglobal(state, "MapGenerator");
}

} // namespace Marrowlance
