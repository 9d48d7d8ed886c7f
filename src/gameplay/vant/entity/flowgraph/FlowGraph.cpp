#include "gameplay/vant/entity/flowgraph/FlowGraph.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
namespace {

constexpr const char* kFlowGraphLocation = "gameplay/vant/entity/flowgraph/FlowGraph";

struct FlowGraphLogVariables {
    ConfigVariable<bool> logFlowGraph{"log_flow_graph", kConfigFlagDebug, false};
    // Registered for the console; nothing reads it.
    ConfigVariable<bool> dumpEdges{"dump_flow_graph_edges", kConfigFlagDebug, false};
};

FlowGraphLogVariables& FlowGraphLogSettings() {
    static FlowGraphLogVariables variables;
    return variables;
}

void FlowGraphLogNode(const char* what, const FlowGraphNode* node) {
    if (!FlowGraphLogSettings().logFlowGraph.Get())
        return;
    UtfString line(what);
    if (node)
        line += node->self_id;
    line += "`";
    Log(line.c_str(), kFlowGraphLocation, false);
}

using FlowGraphIndexSet = UnorderedSet<std::uint64_t>;

// The nodes and edges met by a depth-first walk along outgoing edges; the first node is in it only when a
// loop leads back to it.
struct FlowGraphReach {
    FlowGraphIndexSet nodes;
    FlowGraphIndexSet edges;
};

FlowGraphReach FlowGraphReachOf(const FlowGraph& graph, std::uint64_t first) {
    FlowGraphReach reach;
    FlowGraphIndexSet walked;
    Vector<std::uint64_t> stack{first};
    while (!stack.empty()) {
        const std::uint64_t index = stack.back();
        stack.pop_back();
        if (index >= graph.nodes.size() || !walked.insert(index).second)
            continue;
        for (std::uint64_t edge : graph.nodes[index].children) {
            if (edge >= graph.edges.size() || !reach.edges.insert(edge).second)
                continue;
            const std::uint64_t end = graph.edges[edge].end;
            reach.nodes.insert(end);
            stack.push_back(end);
        }
    }
    return reach;
}

bool FlowGraphContains(const FlowGraphIndexSet& set, std::uint64_t index) { return set.find(index) != set.end(); }

[[noreturn]] void FlowGraphOutOfRange() { throw std::out_of_range("vector::at out of range"); }

} // namespace

UniquePtr<FlowGraphNode> CloneFlowGraphNode(const FlowGraphNode& source) {
    Allocator* allocator = GetGlobalAllocator();
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterFlowGraphNodeTypes(registry);
    const Type* type = registry.FindType(source.GetTypeHash());
    if (!type || type->GetSize() == 0) {
        UtfString message("ERROR: flow graph node `");
        message += source.self_id;
        message += "` of unknown type `";
        message += source.GetTypeName();
        message += "` is not copied";
        Log(message.c_str(), kFlowGraphLocation);
        return UniquePtr<FlowGraphNode>(nullptr, UniquePtrDeleter<FlowGraphNode>(allocator));
    }
    void* memory = allocator->Allocate(type->GetSize());
    if (!memory)
        return UniquePtr<FlowGraphNode>(nullptr, UniquePtrDeleter<FlowGraphNode>(allocator));
    type->CopyConstruct(memory, &source);
    return UniquePtr<FlowGraphNode>(static_cast<FlowGraphNode*>(memory), UniquePtrDeleter<FlowGraphNode>(allocator));
}

FlowGraph::Node::Node(const Node& other)
    : status(other.status), children(other.children), dependencies(other.dependencies) {
    if (other.impl)
        impl = CloneFlowGraphNode(*other.impl);
}

FlowGraph::Node& FlowGraph::Node::operator=(const Node& other) {
    if (this != &other) {
        Node copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FlowGraph::FlowGraph(FlowGraphCustomizer* customizerIn) : customizer(customizerIn) {}

FlowGraph::FlowGraph(const FlowGraph& other)
    : template_name(other.template_name), nodes(other.nodes), name_to_node(other.name_to_node), edges(other.edges),
      start_indices(other.start_indices), end_indices(other.end_indices), active_indices(other.active_indices),
      pending_indices(other.pending_indices), disabled_indices(other.disabled_indices), customizer(other.customizer),
      status(other.status), initialized(other.initialized), update_disabled_nodes(other.update_disabled_nodes) {}

FlowGraph& FlowGraph::operator=(const FlowGraph& other) {
    if (this == &other)
        return *this;
    template_name = other.template_name;
    nodes.clear();
    nodes.reserve(other.nodes.size());
    for (const Node& node : other.nodes)
        nodes.push_back(node);
    name_to_node = other.name_to_node;
    edges = other.edges;
    start_indices = other.start_indices;
    end_indices = other.end_indices;
    pending_indices = other.pending_indices;
    disabled_indices = other.disabled_indices;
    active_indices = other.active_indices;
    customizer = other.customizer;
    status = other.status;
    initialized = other.initialized;
    update_disabled_nodes = other.update_disabled_nodes;
    return *this;
}

FlowGraph::~FlowGraph() = default;

std::uint64_t FlowGraph::AddNode(UniquePtr<FlowGraphNode> node) {
    const std::uint64_t index = nodes.size();
    if (node) {
        name_to_node.emplace(StringHash(node->self_id), index);
        if (dynamic_cast<const StartFlowGraphNode*>(node.get()))
            start_indices.insert(index);
        if (dynamic_cast<const EndFlowGraphNode*>(node.get()))
            end_indices.insert(index);
    }
    Node slot;
    slot.impl = std::move(node);
    nodes.push_back(std::move(slot));
    return index;
}

void FlowGraph::Connect(std::uint64_t start, std::uint64_t end) {
    // Checked first, so that a refused edge leaves no half-made edge behind.
    if (start >= nodes.size() || end >= nodes.size())
        FlowGraphOutOfRange();
    const std::uint64_t index = edges.size();
    edges.push_back(Edge{start, end, kEdgeOpen, true});
    nodes[start].children.push_back(index);
    nodes[end].dependencies.push_back(index);
}

std::optional<std::uint64_t> FlowGraph::FindNode(StringHash name) const {
    auto found = name_to_node.find(name);
    if (found == name_to_node.end())
        return std::nullopt;
    return found->second;
}

FlowGraphNode* FlowGraph::GetNode(std::uint64_t index) const {
    return index < nodes.size() ? nodes[index].impl.get() : nullptr;
}

void FlowGraph::SetTemplateName(UtfString&& name) {
    template_name = std::move(name);
    name = UtfString();
}

void FlowGraph::Start(std::optional<std::uint64_t> startIndex) {
    if (startIndex && *startIndex >= nodes.size())
        FlowGraphOutOfRange();
    for (Edge& edge : edges) {
        edge.visit_once = true;
        edge.status = kEdgeWaiting;
    }
    for (Node& node : nodes)
        node.status = 0;
    disabled_indices.clear();
    active_indices.clear();
    pending_indices.clear();
    update_disabled_nodes = false;

    std::optional<std::uint64_t> first = startIndex;
    if (!first) {
        for (std::uint64_t index : start_indices) {
            const FlowGraphNode* node = GetNode(index);
            if (node && node->self_id == "default" && (!first || index < *first))
                first = index;
        }
    }
    if (first)
        pending_indices.insert(*first);

    if (!initialized && customizer)
        customizer->OnStart(*this);
    Vector<FlowGraphReach> reaches;
    reaches.reserve(nodes.size());
    for (std::uint64_t index = 0; index < nodes.size(); ++index) {
        if (customizer && nodes[index].impl)
            customizer->OnNodeStarting(*nodes[index].impl, initialized);
        reaches.push_back(FlowGraphReachOf(*this, index));
    }

    for (std::uint64_t start : start_indices) {
        if (start >= reaches.size())
            continue;
        for (std::uint64_t edge : reaches[start].edges)
            edges[edge].status = kEdgeOpen;
    }

    if (first) {
        FlowGraphIndexSet visitedNodes;
        FlowGraphIndexSet visitedEdges;
        Vector<std::uint64_t> queue{*first};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const std::uint64_t index = queue[head];
            if (!visitedNodes.insert(index).second)
                continue;
            for (std::uint64_t edgeIndex : nodes[index].children) {
                if (edgeIndex >= edges.size())
                    continue;
                Edge& edge = edges[edgeIndex];
                if (!visitedEdges.insert(edgeIndex).second) {
                    edge.visit_once = false;
                } else {
                    const bool closesLoop = FlowGraphContains(visitedNodes, edge.end) && edge.end < reaches.size() &&
                                            FlowGraphContains(reaches[edge.end].nodes, index);
                    edge.status = closesLoop ? kEdgeOpen : kEdgeWaiting;
                }
                if (edge.end < nodes.size())
                    queue.push_back(edge.end);
            }
        }
        for (std::uint64_t edgeIndex : nodes[*first].dependencies) {
            if (edgeIndex < edges.size())
                edges[edgeIndex].status = kEdgeOpen;
        }
    }

    status = 1;
    initialized = true;
}

void FlowGraph::Update(float dt) {
    // Phase 1: the active nodes.
    Vector<std::uint64_t> finishedNodes;
    bool endReached = false;
    for (std::size_t position = 0; position < active_indices.size(); ++position) {
        const std::uint64_t index = active_indices[position];
        FlowGraphNode* node = GetNode(index);
        if (!node)
            continue;
        if (FlowGraphContains(disabled_indices, index))
            node->finished = true;
        if (node->finished) {
            FlowGraphLogNode("[FlowGraph] Interrupted: `", node);
            node->Interrupt();
        } else {
            node->finished = !node->Update(dt);
        }
        if (node->finished) {
            if (FlowGraphContains(end_indices, index))
                endReached = true;
            FlowGraphLogNode("[FlowGraph] Deactivated: `", node);
            node->Deactivate();
            finishedNodes.push_back(index);
        }
    }

    // Phase 2: retire the finished nodes and take their edges, last first.
    for (auto it = finishedNodes.rbegin(); it != finishedNodes.rend(); ++it) {
        const std::uint64_t index = *it;
        auto active = std::find(active_indices.begin(), active_indices.end(), index);
        if (active != active_indices.end())
            active_indices.erase(active);
        if (endReached)
            continue;
        Node& slot = nodes[index];
        slot.status = 0;
        for (std::uint64_t edgeIndex : slot.children) {
            if (edgeIndex >= edges.size())
                continue;
            Edge& edge = edges[edgeIndex];
            if (FlowGraphContains(disabled_indices, edge.end))
                continue;
            FlowGraphNode* target = GetNode(edge.end);
            if (!target)
                continue;
            if (!customizer || customizer->CanTraverse(*target, *slot.impl, *this)) {
                edge.status = kEdgeTaken;
                pending_indices.insert(edge.end);
            }
        }
    }
    if (endReached)
        Interrupt();

    // Phase 3: disabled nodes wait no more.
    if (update_disabled_nodes) {
        update_disabled_nodes = false;
        for (std::uint64_t index : disabled_indices)
            pending_indices.erase(index);
    }

    // Phase 4.
    ActivatePending();
}

void FlowGraph::ActivatePending() {
    // In index order, so that a run repeats exactly.
    Vector<std::uint64_t> pending(pending_indices.begin(), pending_indices.end());
    std::sort(pending.begin(), pending.end());
    Vector<std::uint64_t> activated;
    for (std::uint64_t index : pending) {
        FlowGraphNode* node = GetNode(index);
        if (!node)
            continue;
        Node& slot = nodes[index];
        if (slot.status == 1)
            continue;
        if (!customizer || !customizer->ActivateEarly(*node, slot.dependencies)) {
            bool held = false;
            for (std::uint64_t edgeIndex : slot.dependencies) {
                if (edgeIndex >= edges.size())
                    continue;
                const Edge& edge = edges[edgeIndex];
                if (FlowGraphContains(disabled_indices, edge.start) || edge.status == kEdgeWaiting) {
                    held = true;
                    break;
                }
            }
            if (held)
                continue;
        }
        for (std::uint64_t edgeIndex : slot.dependencies) {
            if (edgeIndex < edges.size())
                edges[edgeIndex].status = edges[edgeIndex].visit_once ? kEdgeOpen : kEdgeWaiting;
        }
        slot.status = 1;
        active_indices.push_back(index);
        activated.push_back(index);
        FlowGraphLogNode("[FlowGraph] Activated: `", node);
        node->finished = false;
        node->Activate();
    }
    for (auto it = activated.rbegin(); it != activated.rend(); ++it)
        pending_indices.erase(*it);
}

// The stopped nodes leave the active ones: a later update of the stopped graph must not stop them again.
void FlowGraph::Interrupt() {
    Vector<std::uint64_t> stopped = std::move(active_indices);
    active_indices.clear();
    for (std::uint64_t index : stopped) {
        FlowGraphNode* node = GetNode(index);
        if (!node)
            continue;
        FlowGraphLogNode("[FlowGraph] Interrupted: `", node);
        node->finished = true;
        node->Interrupt();
        node->Deactivate();
        nodes[index].status = 0;
    }
    status = 0;
}

} // namespace Vant
