#pragma once

#include "gameplay/vant/entity/flowgraph/FlowGraphNode.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class BehaviourFlowGraph;
class World;

// A flow-graph node that acts for one entity in one world: its graph hands it both, and itself as the
// owner, before the node first runs (Init).
class BehaviourNode : public FlowGraphNode {
public:
    BehaviourNode();
    BehaviourNode(const BehaviourNode& other);
    BehaviourNode& operator=(const BehaviourNode& other);
    ~BehaviourNode() override;

    VANT_SELF_AWARE_TYPE(BehaviourNode)

    // Keeps owner, entity and world and marks the node initialised; overrides do the same.
    virtual void Init(BehaviourFlowGraph* owner, Entity entity, World* world);

    Entity GetEntity() const { return entity; }
    World* GetWorld() const { return m_world; }
    BehaviourFlowGraph* GetOwner() const { return m_owner; }
    bool IsInitialized() const { return initialized; }

    Entity entity;
    bool initialized = false;

protected:
    World* m_world = nullptr;
    BehaviourFlowGraph* m_owner = nullptr;
};

// A node that activates on the first of its incoming edges taken, and by default once per start of its
// graph (the rules live in the behaviour graph's customizer). It finishes in the update after it activated.
class OrBehaviourNode : public FlowGraphNode {
public:
    VANT_SELF_AWARE_TYPE(OrBehaviourNode)

    void Activate() override { activated = true; }
    // Armed again: activate once, not activated.
    void Reset() {
        activate_once = true;
        activated = false;
    }
    // Activated once and not to be activated again until reset.
    bool IsSpent() const { return activated && activate_once; }

    bool activate_once = true;
    bool activated = false;
};

} // namespace Vant
