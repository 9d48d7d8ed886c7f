#include "gameplay/vant/entity/flowgraph/FlowGraphNode.h"

namespace Vant {

FlowGraphNode::FlowGraphNode() = default;
FlowGraphNode::FlowGraphNode(const FlowGraphNode& other) = default;
FlowGraphNode& FlowGraphNode::operator=(const FlowGraphNode& other) = default;
FlowGraphNode::~FlowGraphNode() = default;

bool FlowGraphNode::Update(float) { return false; }

} // namespace Vant
