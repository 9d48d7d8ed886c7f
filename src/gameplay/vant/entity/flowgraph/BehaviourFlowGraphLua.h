#pragma once

struct lua_State;

namespace Vant {

class BehaviourFlowGraph;
class LuaObject;

// The Lua class "BehaviourFlowGraph": scripts switch nodes of their graph off, re-arm or nodes, reach the
// graph's database and make names unique to the graph. Scripts cannot make graphs.
void BindBehaviourFlowGraphClass(lua_State* state);
// Sets the instance's member to a script value referring to the graph (not owning it); nil for null.
void SetLuaGraphMember(const LuaObject& instance, const char* name, BehaviourFlowGraph* graph);
// Calls the instance's method of that name with the instance and, when given, the time step, under the
// instance's script name; a script error is fatal.
void CallLuaGraphNodeMethod(const LuaObject& instance, const char* name, const float* dt);

} // namespace Vant
