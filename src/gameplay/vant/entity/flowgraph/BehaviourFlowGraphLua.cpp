// The Lua side of behaviour flow graphs: the class "BehaviourFlowGraph" and its converter, and the calls
// of graph-node scripts. One unit, so that the binding library is compiled once for all of them.

#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraphLua.h"

#include <cstdio>
#include <string>

#include <lua.hpp>
#include <luabind/class.hpp>
#include <luabind/detail/pcall.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace Vant {
namespace {

StringHash FlowGraphLuaNodeName(const char* name) {
    return StringHash(StringHash::CalcHash(UtfStringView(name ? name : "")));
}

std::string FlowGraphLuaToString(const BehaviourFlowGraph& graph) {
    char text[64];
    std::snprintf(text, sizeof text, "Vant::BehaviourFlowGraph:%p", static_cast<const void*>(&graph));
    return text;
}

void FlowGraphLuaDisableNode(BehaviourFlowGraph& graph, const char* name) {
    graph.DisableNode(FlowGraphLuaNodeName(name));
}

void FlowGraphLuaReactivateOrNode(BehaviourFlowGraph& graph, const char* name) {
    graph.ReactivateOrNode(FlowGraphLuaNodeName(name));
}

Database& FlowGraphLuaGetDatabase(BehaviourFlowGraph& graph) { return graph.GetDatabase(); }

std::string FlowGraphLuaUniqueString(const BehaviourFlowGraph& graph, const char* text) {
    const UtfString unique = graph.CreateGraphUniqueString(UtfStringView(text ? text : ""));
    return std::string(unique.data(), unique.size());
}

luabind::object FlowGraphLuaValue(lua_State* state, BehaviourFlowGraph* graph) {
    if (graph)
        return luabind::object(state, graph);
    lua_pushnil(state);
    luabind::object nil(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return nil;
}

// Graphs are no SelfAwareType: the registry hands over the graph's own address.
luabind::object ConvertBehaviourFlowGraph(lua_State* state, SelfAwareType* object) {
    return FlowGraphLuaValue(state, reinterpret_cast<BehaviourFlowGraph*>(object));
}

} // namespace

void BindBehaviourFlowGraphClass(lua_State* state) {
    luabind::module(state)[luabind::class_<BehaviourFlowGraph>("BehaviourFlowGraph")
                               .def("__tostring", &FlowGraphLuaToString)
                               .def("DisableNode", &FlowGraphLuaDisableNode)
                               .def("ReactivateOrNode", &FlowGraphLuaReactivateOrNode)
                               .def("GetDatabase", &FlowGraphLuaGetDatabase)
                               .def("CreateGraphUniqueString", &FlowGraphLuaUniqueString)];
}

void SetLuaGraphMember(const LuaObject& instance, const char* name, BehaviourFlowGraph* graph) {
    lua_State* state = instance.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    instance.Push();
    FlowGraphLuaValue(state, graph).push(state);
    lua_setfield(state, -2, name);
    lua_settop(state, top);
}

void CallLuaGraphNodeMethod(const LuaObject& instance, const char* name, const float* dt) {
    lua_State* state = instance.GetState();
    if (!state)
        return;
    const int top = lua_gettop(state);
    LuaCallScope scope(StringHash(instance.GetScriptName().GetHash()));
    instance.Push();
    lua_getfield(state, -1, name);
    lua_pushvalue(state, -2);
    int arguments = 1;
    if (dt) {
        lua_pushnumber(state, static_cast<lua_Number>(*dt));
        ++arguments;
    }
    if (luabind::detail::pcall(state, arguments, 0) != 0)
        OnLuaError(state);
    lua_settop(state, top);
}

VANT_QUEUE_LUA_REGISTRATION(BehaviourFlowGraph, &BindBehaviourFlowGraphClass, &ConvertBehaviourFlowGraph);

} // namespace Vant
