#pragma once

namespace Vant {

// A flow of behaviour nodes built from a flow-graph template. Records hold running flows by pointer;
// the nodes, links and their stepping come with the flow graphs' own code.
class BehaviourFlowGraph {
public:
    BehaviourFlowGraph();
    BehaviourFlowGraph(const BehaviourFlowGraph& other);
    BehaviourFlowGraph& operator=(const BehaviourFlowGraph& other);
    ~BehaviourFlowGraph();
};

} // namespace Vant
