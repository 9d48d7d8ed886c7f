#pragma once

#include <cstdint>
#include <optional>

#include "gameplay/vant/entity/flowgraph/FlowGraphNode.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class Database;
class FlowGraph;

// Hooks through which a graph's owner steers the graph's start and walk without deriving from it.
class FlowGraphCustomizer : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(FlowGraphCustomizer)

    // Once per graph, at its first start.
    virtual void OnStart(FlowGraph&) {}
    // For every node at each start, with the graph's "initialized" as it was before that start.
    virtual void OnNodeStarting(FlowGraphNode&, bool /*initialized*/) {}
    // Whether a finished node passes activation to `target` along an edge.
    virtual bool CanTraverse(FlowGraphNode& /*target*/, FlowGraphNode& /*source*/, FlowGraph&) { return true; }
    // True activates a pending node without testing its incoming edges.
    virtual bool ActivateEarly(FlowGraphNode&, const Vector<std::uint64_t>& /*dependencies*/) { return false; }
    virtual void OnBindingsApplied(const Database*) {}
};

// A directed graph of nodes: active nodes are updated every step until they finish, and a finished node
// passes activation along its outgoing edges. Nodes and edges are numbered in the order they were added.
class FlowGraph {
public:
    struct Edge {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        // kOpen does not hold the end node back, kTaken: the start node passed activation along the edge,
        // kWaiting holds the end node back until taken.
        std::int32_t status = 0;
        // On the end node's activation the edge opens when set, else it waits again.
        bool visit_once = false;
    };
    struct Node {
        Node() = default;
        // Clones the node object through its reflected type: two graphs never share node objects.
        Node(const Node& other);
        Node(Node&&) noexcept = default;
        Node& operator=(const Node& other);
        Node& operator=(Node&&) noexcept = default;

        UniquePtr<FlowGraphNode> impl;
        std::int32_t status = 0;
        // Edges leaving and entering the node, in the order they were made.
        Vector<std::uint64_t> children;
        Vector<std::uint64_t> dependencies;
    };

    static constexpr std::int32_t kEdgeOpen = 0;
    static constexpr std::int32_t kEdgeTaken = 1;
    static constexpr std::int32_t kEdgeWaiting = 2;

    explicit FlowGraph(FlowGraphCustomizer* customizer = nullptr);
    // Deep: node objects are cloned; the customizer is the same object.
    FlowGraph(const FlowGraph& other);
    FlowGraph& operator=(const FlowGraph& other);
    virtual ~FlowGraph();

    // Takes the node over; its index is the node count before. The first node of a name keeps the name.
    std::uint64_t AddNode(UniquePtr<FlowGraphNode> node);
    // An edge from start to end, open and visit-once. An index beyond the nodes throws std::out_of_range
    // ("vector::at out of range") and adds nothing.
    void Connect(std::uint64_t start, std::uint64_t end);
    std::optional<std::uint64_t> FindNode(StringHash name) const;
    // Null when the index is not below the node count.
    FlowGraphNode* GetNode(std::uint64_t index) const;
    std::int32_t GetStatus() const { return status; }
    void SetTemplateName(UtfString&& name);

    // Resets every node and edge and starts at the given node, else at the start node named "default"
    // (none: nothing becomes pending). Edges on the paths from the chosen node wait, except those closing
    // a loop; edges that only other start nodes reach are open.
    void Start(std::optional<std::uint64_t> startIndex = std::nullopt);
    // One step: updates the active nodes, retires the finished ones (taking their edges, or stopping the
    // graph when an end node finished), drops disabled pending nodes when asked, then activates the
    // pending nodes whose incoming edges allow it.
    void Update(float dt);
    // Interrupts and deactivates every active node, which then counts as inactive; the graph stops
    // (status 0).
    void Interrupt();

    UtfString template_name;
    Vector<Node> nodes;
    FlatMap<StringHash, std::uint64_t> name_to_node;
    Vector<Edge> edges;
    UnorderedSet<std::uint64_t> start_indices;
    UnorderedSet<std::uint64_t> end_indices;
    Vector<std::uint64_t> active_indices;
    UnorderedSet<std::uint64_t> pending_indices;
    UnorderedSet<std::uint64_t> disabled_indices;
    FlowGraphCustomizer* customizer = nullptr;
    std::int32_t status = 0;
    bool initialized = false;
    bool update_disabled_nodes = false;

private:
    void ActivatePending();
};

class TypeRegistry;

// A copy of the node made by the record of its own class; null (and logged) when its class has no record.
UniquePtr<FlowGraphNode> CloneFlowGraphNode(const FlowGraphNode& source);
// Files the node classes of the flow graphs: "FlowGraphNode", "StartFlowGraphNode", "EndFlowGraphNode",
// "BehaviourNode", "OrBehaviourNode", "LuaBehaviourNode" and "NodeSelectorNode".
void RegisterFlowGraphNodeTypes(TypeRegistry& registry);

} // namespace Vant
