#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

// One node of a flow graph. While the node is active its graph updates it every step until it reports
// that it is done; "finished" is the graph's mark for a node that completed or is to be stopped.
class FlowGraphNode : public SelfAwareType {
public:
    FlowGraphNode();
    FlowGraphNode(const FlowGraphNode& other);
    FlowGraphNode& operator=(const FlowGraphNode& other);
    ~FlowGraphNode() override;

    VANT_SELF_AWARE_TYPE(FlowGraphNode)

    virtual void Activate() {}
    virtual void Deactivate() {}
    // An active node stopped before it completed; Deactivate follows.
    virtual void Interrupt() {}
    // True while the node keeps running.
    virtual bool Update(float dt);

    bool finished = false;
    // The node's name in its graph.
    UtfString self_id;
};

// Where a graph may start; a graph starts at the one named "default" unless told otherwise.
class StartFlowGraphNode : public FlowGraphNode {
public:
    VANT_SELF_AWARE_TYPE(StartFlowGraphNode)
};

// A graph ends when one of these finishes.
class EndFlowGraphNode : public FlowGraphNode {
public:
    VANT_SELF_AWARE_TYPE(EndFlowGraphNode)
};

} // namespace Vant
