#pragma once

#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

// The root of the nodes that behaviours and flows are made of. Self-aware, so that archives write
// a node held through this base with its own class.
class BehaviourNode : public SelfAwareType {
public:
    BehaviourNode();
    BehaviourNode(const BehaviourNode& other);
    BehaviourNode& operator=(const BehaviourNode& other);
    ~BehaviourNode() override;

    VANT_SELF_AWARE_TYPE(BehaviourNode)
};

} // namespace Vant
