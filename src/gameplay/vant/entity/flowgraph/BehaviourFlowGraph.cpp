#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"

#include <cstdio>

#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"

namespace Vant {

void BehaviourFlowGraphCustomizer::OnNodeStarting(FlowGraphNode& node, bool initialized) {
    if (initialized)
        return;
    if (auto* behaviour = dynamic_cast<BehaviourNode*>(&node))
        behaviour->Init(graph, entity, world);
    else if (auto* orNode = dynamic_cast<OrBehaviourNode*>(&node))
        orNode->Reset();
}

// Exact classes only: a class derived from a selector or an or node walks as a plain node.
bool BehaviourFlowGraphCustomizer::CanTraverse(FlowGraphNode& target, FlowGraphNode& source, FlowGraph&) {
    if (source.GetTypeHash() == TypeHashOf<NodeSelectorNode>())
        return static_cast<NodeSelectorNode&>(source).SelectedTarget() == target.self_id;
    if (target.GetTypeHash() == TypeHashOf<OrBehaviourNode>())
        return !static_cast<OrBehaviourNode&>(target).IsSpent();
    return true;
}

bool BehaviourFlowGraphCustomizer::ActivateEarly(FlowGraphNode& node, const Vector<std::uint64_t>& dependencies) {
    if (node.GetTypeHash() != TypeHashOf<OrBehaviourNode>() || static_cast<OrBehaviourNode&>(node).IsSpent() || !graph)
        return false;
    for (std::uint64_t edge : dependencies) {
        if (edge < graph->edges.size() && graph->edges[edge].status == FlowGraph::kEdgeTaken)
            return true;
    }
    return false;
}

void BehaviourFlowGraphCustomizer::OnBindingsApplied(const Database* values) {
    if (values && graph)
        graph->database.MergeFrom(*values);
}

BehaviourFlowGraph::BehaviourFlowGraph(World* world, Entity entity) : FlowGraph(nullptr) {
    customizer = &behaviour_customizer;
    behaviour_customizer.graph = this;
    behaviour_customizer.world = world;
    behaviour_customizer.entity = entity;
    WriteUniquePrefix();
}

BehaviourFlowGraph::BehaviourFlowGraph(const BehaviourFlowGraph& other)
    : FlowGraph(other), database(other.database), behaviour_customizer(other.behaviour_customizer) {
    customizer = &behaviour_customizer;
    behaviour_customizer.graph = this;
    WriteUniquePrefix();
}

BehaviourFlowGraph& BehaviourFlowGraph::operator=(const BehaviourFlowGraph& other) {
    if (this == &other)
        return *this;
    FlowGraph::operator=(other);
    database = other.database;
    behaviour_customizer.world = other.behaviour_customizer.world;
    behaviour_customizer.entity = other.behaviour_customizer.entity;
    customizer = &behaviour_customizer;
    behaviour_customizer.graph = this;
    return *this;
}

BehaviourFlowGraph::~BehaviourFlowGraph() = default;

void BehaviourFlowGraph::WriteUniquePrefix() {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(this));
    unique_prefix = UtfString(text);
}

void BehaviourFlowGraph::Rebind(World* world) {
    customizer = &behaviour_customizer;
    behaviour_customizer.world = world;
    behaviour_customizer.graph = this;
    if (!initialized)
        return;
    behaviour_customizer.OnStart(*this);
    for (Node& node : nodes) {
        if (auto* behaviour = dynamic_cast<BehaviourNode*>(node.impl.get()))
            behaviour->Init(this, behaviour_customizer.entity, world);
    }
}

bool BehaviourFlowGraph::DisableNode(StringHash name) {
    const std::optional<std::uint64_t> index = FindNode(name);
    if (!index)
        return false;
    disabled_indices.insert(*index);
    update_disabled_nodes = true;
    return true;
}

bool BehaviourFlowGraph::ReactivateOrNode(StringHash name) {
    const std::optional<std::uint64_t> index = FindNode(name);
    if (!index)
        return false;
    FlowGraphNode* node = GetNode(*index);
    if (!node || node->GetTypeHash() != TypeHashOf<OrBehaviourNode>())
        return false;
    static_cast<OrBehaviourNode*>(node)->Reset();
    return true;
}

UtfString BehaviourFlowGraph::CreateGraphUniqueString(UtfStringView text) const {
    UtfString unique(unique_prefix);
    unique += "##";
    unique += text;
    return unique;
}

} // namespace Vant
