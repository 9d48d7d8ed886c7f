#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"

namespace Vant {

BehaviourNode::BehaviourNode() = default;
BehaviourNode::BehaviourNode(const BehaviourNode& other) = default;
BehaviourNode& BehaviourNode::operator=(const BehaviourNode& other) = default;
BehaviourNode::~BehaviourNode() = default;

void BehaviourNode::Init(BehaviourFlowGraph* owner, Entity entityIn, World* world) {
    m_owner = owner;
    entity = entityIn;
    m_world = world;
    initialized = true;
}

} // namespace Vant
