#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"
#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "gameplay/vant/entity/flowgraph/FlowGraph.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"

namespace FlowGraphTest {

// A node that runs a given number of updates and notes every call as "<name>:<call>".
class TraceNode : public Vant::FlowGraphNode {
public:
    TraceNode(std::string* traceIn, int runsIn) : trace(traceIn), runs(runsIn) {}
    void Activate() override { Note("act"); }
    void Deactivate() override { Note("deact"); }
    void Interrupt() override { Note("int"); }
    bool Update(float) override {
        Note("upd");
        return --runs > 0;
    }
    void Note(const char* call) {
        if (!trace->empty())
            *trace += ' ';
        *trace += std::string(self_id.c_str()) + ":" + call;
    }
    std::string* trace;
    int runs;
};

template <class T, class... Args> std::uint64_t Add(Vant::FlowGraph& graph, const char* name, Args&&... args) {
    Vant::UniquePtr<T> node = Vant::MakeUnique<T>(Vant::GetGlobalAllocator(), std::forward<Args>(args)...);
    node->self_id = Vant::UtfString(name);
    return graph.AddNode(Vant::UniquePtr<Vant::FlowGraphNode>(
        node.release(), Vant::UniquePtrDeleter<Vant::FlowGraphNode>(Vant::GetGlobalAllocator())));
}

std::vector<std::int32_t> EdgeStatuses(const Vant::FlowGraph& graph) {
    std::vector<std::int32_t> statuses;
    for (const Vant::FlowGraph::Edge& edge : graph.edges)
        statuses.push_back(edge.status);
    return statuses;
}

std::vector<std::uint64_t> Pending(const Vant::FlowGraph& graph) {
    std::vector<std::uint64_t> pending(graph.pending_indices.begin(), graph.pending_indices.end());
    std::sort(pending.begin(), pending.end());
    return pending;
}

// After a start: which edges wait (2) or are open (0), and which node is pending.
TEST(FlowGraph, StartSetsEdgesAndTheFirstPendingNode) {
    struct StartCase {
        const char* what;
        std::function<std::optional<std::uint64_t>(Vant::FlowGraph&)> build;
        std::vector<std::int32_t> edges;
        std::vector<std::uint64_t> pending;
    };
    const StartCase cases[] = {
        {"chain from the default start",
         [](Vant::FlowGraph& g) {
             Add<Vant::StartFlowGraphNode>(g, "default");
             Add<Vant::FlowGraphNode>(g, "a");
             Add<Vant::EndFlowGraphNode>(g, "end");
             g.Connect(0, 1);
             g.Connect(1, 2);
             return std::nullopt;
         },
         {2, 2},
         {0}},
        {"loop a-b-a started at a: the edge back is open",
         [](Vant::FlowGraph& g) {
             Add<Vant::FlowGraphNode>(g, "a");
             Add<Vant::FlowGraphNode>(g, "b");
             g.Connect(0, 1);
             g.Connect(1, 0);
             return std::optional<std::uint64_t>(0);
         },
         {2, 0},
         {0}},
        {"edges only another start node reaches are open",
         [](Vant::FlowGraph& g) {
             Add<Vant::StartFlowGraphNode>(g, "default");
             Add<Vant::StartFlowGraphNode>(g, "other");
             Add<Vant::FlowGraphNode>(g, "a");
             Add<Vant::FlowGraphNode>(g, "b");
             g.Connect(0, 2);
             g.Connect(1, 3);
             return std::nullopt;
         },
         {2, 0},
         {0}},
        {"no start node named default: nothing pending, unreached edges wait",
         [](Vant::FlowGraph& g) {
             Add<Vant::StartFlowGraphNode>(g, "begin");
             Add<Vant::FlowGraphNode>(g, "a");
             Add<Vant::FlowGraphNode>(g, "lone");
             Add<Vant::FlowGraphNode>(g, "b");
             g.Connect(0, 1);
             g.Connect(2, 3);
             return std::nullopt;
         },
         {0, 2},
         {}},
        {"started at a node with an incoming edge: that edge is open",
         [](Vant::FlowGraph& g) {
             Add<Vant::StartFlowGraphNode>(g, "default");
             Add<Vant::FlowGraphNode>(g, "middle");
             Add<Vant::FlowGraphNode>(g, "last");
             g.Connect(0, 1);
             g.Connect(1, 2);
             return std::optional<std::uint64_t>(1);
         },
         {0, 2},
         {1}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vant::FlowGraph graph;
        const std::optional<std::uint64_t> first = c.build(graph);
        graph.Start(first);
        EXPECT_EQ(EdgeStatuses(graph), c.edges);
        EXPECT_EQ(Pending(graph), c.pending);
        EXPECT_EQ(graph.GetStatus(), 1);
        EXPECT_TRUE(graph.initialized);
    }
}

// Edges that would name a node that does not exist are refused whole; names find the first node that has
// them; indices beyond the nodes give nothing.
TEST(FlowGraph, BuildingAndFinding) {
    Vant::FlowGraph graph;
    Add<Vant::FlowGraphNode>(graph, "a");
    Add<Vant::FlowGraphNode>(graph, "a");
    Add<Vant::FlowGraphNode>(graph, "");
    EXPECT_THROW(graph.Connect(0, 3), std::out_of_range);
    EXPECT_THROW(graph.Connect(7, 0), std::out_of_range);
    EXPECT_TRUE(graph.edges.empty());
    EXPECT_TRUE(graph.nodes[0].children.empty());
    graph.Connect(1, 0);
    ASSERT_EQ(graph.edges.size(), 1u);
    EXPECT_TRUE(graph.edges[0].visit_once);
    EXPECT_EQ(graph.edges[0].status, 0);

    EXPECT_EQ(graph.FindNode(Vant::StringHash("a")), std::optional<std::uint64_t>(0));
    EXPECT_EQ(graph.FindNode(Vant::StringHash("")), std::optional<std::uint64_t>(2));
    EXPECT_EQ(graph.FindNode(Vant::StringHash("b")), std::nullopt);
    EXPECT_EQ(graph.GetNode(3), nullptr);
    EXPECT_THROW(graph.Start(3), std::out_of_range);

    Vant::UtfString name("missions/intro.logic");
    graph.SetTemplateName(std::move(name));
    EXPECT_EQ(graph.template_name, "missions/intro.logic");
    EXPECT_TRUE(name.empty());
}

// Update by update: what the nodes are told, step by step.
TEST(FlowGraph, UpdateWalksOneNodeAtATimeAndStopsAtAnEnd) {
    struct UpdateCase {
        const char* what;
        std::function<void(Vant::FlowGraph&, std::string*)> build;
        std::vector<std::string> steps;
        std::int32_t finalStatus;
    };
    const UpdateCase cases[] = {
        {"a chain advances one node per update and ends at its end node",
         [](Vant::FlowGraph& g, std::string* t) {
             Add<TraceNode>(g, "s", t, 1);
             Add<TraceNode>(g, "a", t, 2);
             Add<TraceNode>(g, "b", t, 1);
             g.Connect(0, 1);
             g.Connect(1, 2);
             g.end_indices.insert(2);
         },
         {"s:act", "s:upd s:deact a:act", "a:upd", "a:upd a:deact b:act", "b:upd b:deact", ""},
         0},
        {"an end node finishing with another node: no edge is taken, only still-active nodes are interrupted",
         [](Vant::FlowGraph& g, std::string* t) {
             Add<TraceNode>(g, "s", t, 1);
             Add<TraceNode>(g, "a", t, 1);
             Add<TraceNode>(g, "e", t, 1);
             Add<TraceNode>(g, "long", t, 9);
             Add<TraceNode>(g, "after", t, 1);
             g.Connect(0, 1);
             g.Connect(0, 2);
             g.Connect(0, 3);
             g.Connect(1, 4);
             g.end_indices.insert(2);
         },
         {"s:act", "s:upd s:deact a:act e:act long:act", "a:upd a:deact e:upd e:deact long:upd long:int long:deact",
          ""},
         0},
        {"a node that marks itself finished is interrupted at the next update and passes on",
         [](Vant::FlowGraph& g, std::string* t) {
             Add<TraceNode>(g, "s", t, 1);
             Add<TraceNode>(g, "a", t, 5);
             Add<TraceNode>(g, "b", t, 5);
             g.Connect(0, 1);
             g.Connect(1, 2);
         },
         {"s:act", "s:upd s:deact a:act", "a:int a:deact b:act"},
         1},
        {"a node waits for all of its waiting incoming edges",
         [](Vant::FlowGraph& g, std::string* t) {
             Add<TraceNode>(g, "s", t, 1);
             Add<TraceNode>(g, "quick", t, 1);
             Add<TraceNode>(g, "slow", t, 2);
             Add<TraceNode>(g, "join", t, 1);
             g.Connect(0, 1);
             g.Connect(0, 2);
             g.Connect(1, 3);
             g.Connect(2, 3);
         },
         {"s:act", "s:upd s:deact quick:act slow:act", "quick:upd quick:deact slow:upd",
          "slow:upd slow:deact join:act"},
         1},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string trace;
        Vant::FlowGraph graph;
        c.build(graph, &trace);
        graph.Start(0);
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            if (std::string(c.what).find("marks itself") != std::string::npos && step == 2)
                graph.GetNode(1)->finished = true;
            trace.clear();
            graph.Update(0.1f);
            EXPECT_EQ(trace, c.steps[step]) << "update " << step;
        }
        EXPECT_EQ(graph.GetStatus(), c.finalStatus);
    }
}

// A disabled active node is stopped at the next update, no edge leads into a disabled node, and a pending
// disabled node is dropped once the graph is told to; a restart switches everything on again.
TEST(FlowGraph, DisabledNodes) {
    std::string trace;
    Vant::FlowGraph graph;
    Add<TraceNode>(graph, "s", &trace, 1);
    Add<TraceNode>(graph, "a", &trace, 9);
    Add<TraceNode>(graph, "b", &trace, 1);
    Add<TraceNode>(graph, "c", &trace, 1);
    graph.Connect(0, 1);
    graph.Connect(1, 2);
    graph.Connect(0, 3);
    graph.Start(0);
    graph.Update(0.1f);
    graph.disabled_indices.insert(3);
    graph.Update(0.1f);
    EXPECT_EQ(trace, "s:act s:upd s:deact a:act");
    EXPECT_EQ(Pending(graph), std::vector<std::uint64_t>{});

    trace.clear();
    graph.disabled_indices.insert(1);
    graph.disabled_indices.insert(2);
    graph.update_disabled_nodes = true;
    graph.Update(0.1f);
    EXPECT_EQ(trace, "a:int a:deact");
    EXPECT_TRUE(graph.active_indices.empty());
    EXPECT_TRUE(graph.pending_indices.empty());
    EXPECT_FALSE(graph.update_disabled_nodes);

    graph.Start(0);
    EXPECT_TRUE(graph.disabled_indices.empty());
}

// An update of a graph with nothing active or pending calls nothing; Interrupt stops what is active, once.
TEST(FlowGraph, IdleUpdateAndInterrupt) {
    std::string trace;
    Vant::FlowGraph graph;
    Add<TraceNode>(graph, "a", &trace, 9);
    graph.Update(0.1f);
    EXPECT_EQ(trace, "");
    graph.Start(0);
    graph.Update(0.1f);
    graph.Interrupt();
    EXPECT_EQ(trace, "a:act a:int a:deact");
    EXPECT_EQ(graph.GetStatus(), 0);
    EXPECT_TRUE(graph.GetNode(0)->finished);
    // A stopped node is not stopped a second time by a later update.
    graph.Update(0.1f);
    EXPECT_EQ(trace, "a:act a:int a:deact");
    EXPECT_TRUE(graph.active_indices.empty());
}

// With "log_flow_graph" on, activations, completions and interruptions are logged with the node's name;
// off, nothing is.
TEST(FlowGraph, LogsNodesWhileSwitchedOn) {
    Vant::FlowGraph probe;
    probe.Update(0.1f); // the switch exists from the graphs' first use
    Vant::ConfigVariableBase* logSwitch = Vant::ConfigVarRegistry::GetInstance()->Find("log_flow_graph");
    ASSERT_NE(logSwitch, nullptr);
    ASSERT_NE(Vant::ConfigVarRegistry::GetInstance()->Find("dump_flow_graph_edges"), nullptr);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        logSwitch->SetFromString(on ? "1" : "0");
        std::string trace;
        Vant::FlowGraph graph;
        Add<TraceNode>(graph, "first", &trace, 1);
        Add<TraceNode>(graph, "second", &trace, 9);
        graph.Connect(0, 1);
        graph.Start(0);
        const std::string log = LuaTestSupport::CaptureLog([&] {
            graph.Update(0.1f);
            graph.Update(0.1f);
            graph.Interrupt();
        });
        const std::size_t expected = on ? 1 : 0;
        EXPECT_EQ(LuaTestSupport::CountOf(log, "[FlowGraph] Activated: `first`"), expected);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "[FlowGraph] Deactivated: `first`"), expected);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "[FlowGraph] Activated: `second`"), expected);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "[FlowGraph] Interrupted: `second`"), expected);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "[FlowGraph]"), on ? 4u : 0u);
    }
    logSwitch->SetFromString("0");
}

// Or nodes start on the first edge taken into them and, while spent, refuse the others; the first start
// re-arms them whatever was authored, a later start does not, and ReactivateOrNode does.
TEST(BehaviourFlowGraph, OrNodesActivateOnTheFirstEdgeOnce) {
    std::string trace;
    Vant::BehaviourFlowGraph graph;
    Add<TraceNode>(graph, "s", &trace, 1);
    Add<TraceNode>(graph, "x", &trace, 1);
    Add<TraceNode>(graph, "y", &trace, 2);
    Add<TraceNode>(graph, "z", &trace, 3);
    const std::uint64_t orIndex = Add<Vant::OrBehaviourNode>(graph, "any");
    for (std::uint64_t source : {1, 2, 3}) {
        graph.Connect(0, source);
        graph.Connect(source, orIndex);
    }
    auto* orNode = static_cast<Vant::OrBehaviourNode*>(graph.GetNode(orIndex));
    orNode->activate_once = false;
    orNode->activated = true;
    graph.Start(0);
    EXPECT_TRUE(orNode->activate_once);
    EXPECT_FALSE(orNode->activated);

    graph.Update(0.1f);
    graph.Update(0.1f);
    graph.Update(0.1f); // x finishes: the or node starts although y and z still run
    EXPECT_TRUE(orNode->activated);
    EXPECT_EQ(graph.nodes[orIndex].status, 1);
    graph.Update(0.1f); // y finishes: its edge into the spent or node is not taken
    EXPECT_NE(graph.edges[3].status, Vant::FlowGraph::kEdgeTaken);
    EXPECT_EQ(Pending(graph), std::vector<std::uint64_t>{});

    EXPECT_FALSE(graph.ReactivateOrNode(Vant::StringHash("missing")));
    EXPECT_FALSE(graph.ReactivateOrNode(Vant::StringHash("z")));
    EXPECT_TRUE(graph.ReactivateOrNode(Vant::StringHash("any")));
    EXPECT_FALSE(orNode->activated);
    graph.Update(0.1f); // z finishes: the re-armed or node takes its edge
    EXPECT_EQ(Pending(graph), std::vector<std::uint64_t>{});
    EXPECT_TRUE(orNode->activated);

    // A later start keeps the pair as it is.
    orNode->activate_once = false;
    graph.Start(0);
    EXPECT_FALSE(orNode->activate_once);
}

// Graphs have prefixes of their own, also a copy; a copy steers itself, with its own node objects.
TEST(BehaviourFlowGraph, CopiesAndUniqueStrings) {
    Vant::BehaviourFlowGraph first;
    Vant::BehaviourFlowGraph second;
    EXPECT_EQ(first.CreateGraphUniqueString("timer"), first.CreateGraphUniqueString("timer"));
    EXPECT_NE(first.CreateGraphUniqueString("timer"), second.CreateGraphUniqueString("timer"));
    EXPECT_EQ(std::string(first.CreateGraphUniqueString("timer").c_str()),
              std::string(first.GetUniquePrefix().c_str()) + "##timer");

    Add<Vant::StartFlowGraphNode>(first, "default");
    Add<Vant::OrBehaviourNode>(first, "any");
    first.Connect(0, 1);
    first.database.SetInt("waves", 3);
    Vant::BehaviourFlowGraph copy(first);
    EXPECT_NE(copy.GetUniquePrefix(), first.GetUniquePrefix());
    EXPECT_EQ(copy.customizer, &copy.behaviour_customizer);
    EXPECT_EQ(copy.behaviour_customizer.graph, &copy);
    ASSERT_EQ(copy.nodes.size(), 2u);
    ASSERT_NE(copy.GetNode(1), nullptr);
    EXPECT_NE(copy.GetNode(1), first.GetNode(1));
    EXPECT_EQ(copy.GetNode(1)->GetTypeHash(), Vant::TypeHashOf<Vant::OrBehaviourNode>());
    EXPECT_EQ(copy.GetNode(1)->self_id, "any");
    copy.GetNode(1)->finished = true;
    EXPECT_FALSE(first.GetNode(1)->finished);
    EXPECT_EQ(copy.database.GetIntOrDefault("waves", 0), 3);
    EXPECT_EQ(copy.start_indices.count(0), 1u);

    // A plain graph keeps the customizer it was copied with.
    Vant::FlowGraphCustomizer hooks;
    Vant::FlowGraph plain(&hooks);
    Vant::FlowGraph plainCopy(plain);
    EXPECT_EQ(plainCopy.customizer, &hooks);
}

} // namespace FlowGraphTest
