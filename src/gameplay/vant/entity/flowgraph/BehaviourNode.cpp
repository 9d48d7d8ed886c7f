#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"

namespace Vant {

BehaviourNode::BehaviourNode() = default;
BehaviourNode::BehaviourNode(const BehaviourNode& other) = default;
BehaviourNode& BehaviourNode::operator=(const BehaviourNode& other) = default;
BehaviourNode::~BehaviourNode() = default;

} // namespace Vant
