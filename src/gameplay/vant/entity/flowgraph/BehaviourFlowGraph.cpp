#include "gameplay/vant/entity/flowgraph/BehaviourFlowGraph.h"

namespace Vant {

BehaviourFlowGraph::BehaviourFlowGraph() = default;
BehaviourFlowGraph::BehaviourFlowGraph(const BehaviourFlowGraph& other) = default;
BehaviourFlowGraph& BehaviourFlowGraph::operator=(const BehaviourFlowGraph& other) = default;
BehaviourFlowGraph::~BehaviourFlowGraph() = default;

} // namespace Vant
