#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"
#include "gameplay/vant/entity/flowgraph/LuaGraphNode.h"
#include "gameplay/vant/entity/lua/LuaEntityPackedObject.h"
#include "gameplay/vant/entity/tests/LuaSystemTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/script/LuaRegistry.h"

namespace BehaviourFlowGraphLuaTest {

using LuaSystemTestSupport::LuaWorld;

// A graph-node script that notes its calls; `body` adds or replaces methods of `Step`.
std::string StepScript(const std::string& body = "") {
    return R"(
class 'Step' (LuaGraphNode)
function Step:__init() LuaGraphNode.__init(self, self) end
local function Note(text) trace = trace or {} trace[#trace + 1] = text end
Step.Note = Note
function Step:init() Note(self.self_id .. ' init') end
function Step:OnLoad() Note(self.self_id .. ' load ' .. tostring(self.count)) end
function Step:Activated() Note(self.self_id .. ' activated') end
function Step:Deactivated() Note(self.self_id .. ' deactivated') end
function Step:Interrupted() Note(self.self_id .. ' interrupted') end
function Step:Update(dt)
  self.count = (self.count or 0) + 1
  Note(self.self_id .. ' update ' .. dt)
  if self.count >= (self.data:GetInt('runs')) then self:SetFinished() end
end
)" + body + "\nreturn Step\n";
}

template <class T> T* Add(Vant::FlowGraph& graph, const char* name, Vant::UniquePtr<T> node) {
    T* raw = node.get();
    node->self_id = Vant::UtfString(name);
    graph.AddNode(Vant::UniquePtr<Vant::FlowGraphNode>(
        node.release(), Vant::UniquePtrDeleter<Vant::FlowGraphNode>(Vant::GetGlobalAllocator())));
    return raw;
}

template <class T> T* Add(Vant::FlowGraph& graph, const char* name) {
    return Add(graph, name, Vant::MakeUnique<T>(Vant::GetGlobalAllocator()));
}

Vant::LuaBehaviourNode* AddScripted(Vant::FlowGraph& graph, const char* name, const char* script, int runs) {
    Vant::Database values;
    values.SetInt("runs", runs);
    return Add(graph, name,
               Vant::MakeUnique<Vant::LuaBehaviourNode>(Vant::GetGlobalAllocator(), Vant::StringHash(script), values));
}

std::string Global(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    const char* text = lua_tostring(state, -1);
    std::string value = text ? text : "";
    lua_pop(state, 1);
    return value;
}

// The script object comes with the Lua system's next update; the node owes it the "Activated" of an
// activation before that, then forwards updates until the script finishes it. The script sees the node's
// values, its name, no entity and its graph.
TEST(LuaBehaviourNode, ScriptLifeThroughTheGraph) {
    LuaWorld lua;
    ASSERT_TRUE(lua.AddScript("scripts/step.lua", StepScript(R"(
function Step:init()
  Note(self.self_id .. ' init ' .. self.entity)
  local graph = self.parent
  Note(string.sub(tostring(graph), 1, 25))
  graph:GetDatabase():SetInt('seen', self.data:GetInt('runs'))
  unique = graph:CreateGraphUniqueString('fx')
end
)")));
    Vant::BehaviourFlowGraph graph(&lua.world, Vant::Entity(12));
    Add<Vant::StartFlowGraphNode>(graph, "default");
    Vant::LuaBehaviourNode* step = AddScripted(graph, "step", "scripts/step.lua", 2);
    Add<Vant::EndFlowGraphNode>(graph, "end");
    graph.Connect(0, 1);
    graph.Connect(1, 2);

    graph.Start();
    EXPECT_TRUE(step->IsInitialized());
    EXPECT_EQ(step->GetEntity(), Vant::Entity(12));
    graph.Update(0.5f);
    graph.Update(0.5f); // the step is activated before its script object exists
    EXPECT_EQ(step->GetScriptObject(), nullptr);
    EXPECT_TRUE(step->call_activated);
    lua.system->Update(0.1f);
    graph.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "step init 4294967295, Vant::BehaviourFlowGraph:, step activated");
    ASSERT_NE(step->GetScriptObject(), nullptr);
    EXPECT_TRUE(step->has_update && step->has_activated && step->has_deactivated && step->has_interrupted);
    EXPECT_EQ(graph.database.GetIntOrDefault("seen", 0), 2);
    EXPECT_EQ(Global(lua.state(), "unique"), std::string(graph.GetUniquePrefix().c_str()) + "##fx");

    graph.Update(0.5f);
    graph.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "step update 0.5, step update 0.5, step deactivated");
    graph.Update(0.5f);
    EXPECT_EQ(graph.GetStatus(), 0);
}

// Scripts switch off nodes of their graph by name (an active one is interrupted at the next update) and
// re-arm or nodes; names that match nothing, and nodes that are no or nodes, change nothing.
TEST(BehaviourFlowGraphLua, DisableAndReactivateFromScripts) {
    LuaWorld lua;
    ASSERT_TRUE(lua.AddScript("scripts/step.lua", StepScript()));
    ASSERT_TRUE(lua.AddScript("scripts/watch.lua", StepScript(R"(
function Step:Update(dt)
  self.parent:DisableNode('nope')
  self.parent:ReactivateOrNode('nope')
  self.parent:ReactivateOrNode('other')
  self.parent:ReactivateOrNode('any')
  self.parent:DisableNode('other')
end
)")));
    Vant::BehaviourFlowGraph graph(&lua.world);
    Add<Vant::StartFlowGraphNode>(graph, "default");
    AddScripted(graph, "watch", "scripts/watch.lua", 99);
    AddScripted(graph, "other", "scripts/step.lua", 99);
    auto* orNode = Add<Vant::OrBehaviourNode>(graph, "any");
    graph.Connect(0, 1);
    graph.Connect(0, 2);
    graph.Start();
    lua.system->Update(0.1f);
    graph.Update(0.5f);
    graph.Update(0.5f);
    orNode->activate_once = false;
    orNode->activated = true;
    graph.Update(0.5f); // both script objects complete
    EXPECT_EQ(lua.Trace(), "watch init, watch activated, other init, other activated");

    // "watch" comes first: its first update disables "other", which is stopped in that same update.
    graph.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "other interrupted, other deactivated");
    EXPECT_EQ(graph.disabled_indices.size(), 1u);
    EXPECT_EQ(graph.disabled_indices.count(2), 1u);
    EXPECT_EQ(graph.active_indices.size(), 1u);
    EXPECT_TRUE(orNode->activate_once);
    EXPECT_FALSE(orNode->activated);

    graph.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "");
}

// A selector passes activation only to the successors named by what its script selected: every node of
// that name, and none for a selection that no condition knows.
TEST(BehaviourFlowGraphLua, SelectorFollowsTheSelection) {
    struct SelectCase {
        const char* choice;
        std::vector<std::uint64_t> active;
    };
    const SelectCase cases[] = {{"A", {1}}, {"B", {2, 3}}, {"C", {}}};
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.choice);
        LuaWorld lua;
        ASSERT_TRUE(lua.AddScript("scripts/pick.lua", R"(
class 'Pick' (LuaGraphNodeSelector)
function Pick:__init() LuaGraphNodeSelector.__init(self, self) end
function Pick:Activated() self:SetFinished(self.data:GetString('choice')) end
return Pick
)"));
        Vant::BehaviourFlowGraph graph(&lua.world);
        auto* selector = Add<Vant::NodeSelectorNode>(graph, "pick");
        selector->script = Vant::StringHash("scripts/pick.lua");
        selector->database.SetString("choice", c.choice);
        selector->conditions.emplace(Vant::UtfString("A"), Vant::UtfString("p"));
        selector->conditions.emplace(Vant::UtfString("B"), Vant::UtfString("q"));
        Add<Vant::FlowGraphNode>(graph, "p");
        Add<Vant::FlowGraphNode>(graph, "q");
        Add<Vant::FlowGraphNode>(graph, "q");
        for (std::uint64_t target : {1, 2, 3})
            graph.Connect(0, target);
        graph.Start(0);
        EXPECT_EQ(selector->SelectedTarget(), "");
        lua.system->Update(0.1f);
        graph.Update(0.1f);
        graph.Update(0.1f); // the script object completes and selects
        graph.Update(0.1f); // the selector finishes
        std::vector<std::uint64_t> active(graph.active_indices.begin(), graph.active_indices.end());
        EXPECT_EQ(active, c.active);
    }
}

// A node packs its script object's state with the flags of the node; a copy makes its own object from
// the pack ("OnLoad" with the members restored), a node without a pack starts over through "init".
TEST(LuaBehaviourNode, PackAndRestore) {
    LuaWorld lua;
    ASSERT_TRUE(lua.AddScript("scripts/step.lua", StepScript()));
    Vant::BehaviourFlowGraph graph(&lua.world);
    Vant::LuaBehaviourNode* step = AddScripted(graph, "step", "scripts/step.lua", 3);
    EXPECT_EQ(step->PackState(), nullptr);
    graph.Start(0);
    lua.system->Update(0.1f);
    for (int i = 0; i < 4; ++i)
        graph.Update(0.5f); // activated, completed, two script updates
    ASSERT_NE(step->GetScriptObject(), nullptr);
    step->GetScriptObject()->SetSuspended(true);

    Vant::SharedPtr<Vant::LuaEntityPackedObject> pack = step->PackState();
    ASSERT_NE(pack, nullptr);
    const auto* packed = dynamic_cast<const Vant::LuaGraphPackedNode*>(pack.get());
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(packed->is_suspended);
    EXPECT_FALSE(packed->is_finished);

    Vant::BehaviourFlowGraph other(&lua.world);
    Vant::LuaBehaviourNode* copy =
        Add(other, "step", Vant::MakeUnique<Vant::LuaBehaviourNode>(Vant::GetGlobalAllocator(), *step));
    EXPECT_EQ(copy->GetScriptObject(), nullptr);
    EXPECT_FALSE(copy->call_activated);
    lua.Trace();
    other.Start(0);
    lua.system->Update(0.1f);
    other.Update(0.5f);
    other.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "step load 2, step activated");
    ASSERT_NE(copy->GetScriptObject(), nullptr);

    // Initialised again: a fresh object through "init", the old members gone.
    copy->Init(&other, Vant::Entity(), &lua.world);
    lua.system->Update(0.1f);
    other.Update(0.5f);
    EXPECT_EQ(lua.Trace(), "step init");
}

// A node naming a script the resources do not know stops the program with the script's name.
TEST(LuaBehaviourNodeDeathTest, MissingScriptIsFatal) {
    EXPECT_DEATH(
        {
            LuaWorld lua;
            Vant::BehaviourFlowGraph graph(&lua.world);
            AddScripted(graph, "lost", "scripts/not_there.lua", 1);
            graph.Start(0);
        },
        "ERROR: missing Lua script: `scripts/not_there.lua`");
}

// Graphs reach scripts through the registry's converter (nil for none); scripts cannot make graphs.
TEST(BehaviourFlowGraphLua, ConverterAndNoConstructor) {
    LuaWorld lua;
    Vant::LuaConverterFn convert =
        Vant::LuaRegistry::GetInstance().GetConverter(Vant::TypeHashOf<Vant::BehaviourFlowGraph>());
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(luabind::type(convert(lua.state(), nullptr)), LUA_TNIL);
    Vant::BehaviourFlowGraph graph;
    luabind::object value = convert(lua.state(), reinterpret_cast<Vant::SelfAwareType*>(&graph));
    EXPECT_EQ(luabind::type(value), LUA_TUSERDATA);
    value.push(lua.state());
    lua_setglobal(lua.state(), "graph");
    ASSERT_TRUE(lua.Run("text = tostring(graph) graph:GetDatabase():SetString('who', 'lua')"));
    EXPECT_EQ(graph.database.GetStringOrDefault("who", ""), "lua");
    char expected[64];
    std::snprintf(expected, sizeof expected, "Vant::BehaviourFlowGraph:%p", static_cast<void*>(&graph));
    EXPECT_EQ(Global(lua.state(), "text"), expected);
    EXPECT_FALSE(lua.Run("made = BehaviourFlowGraph()"));
}

} // namespace BehaviourFlowGraphLuaTest
