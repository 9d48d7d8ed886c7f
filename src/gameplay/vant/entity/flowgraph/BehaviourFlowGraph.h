#pragma once

#include "gameplay/vant/entity/flowgraph/FlowGraph.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class BehaviourFlowGraph;
class World;

// The hooks of a behaviour flow graph: behaviour nodes are initialised at the graph's first start, a
// selector node passes activation only to the nodes its script selected, and an or node activates on the
// first edge taken into it, once per start unless re-armed.
class BehaviourFlowGraphCustomizer : public FlowGraphCustomizer {
public:
    VANT_SELF_AWARE_TYPE(BehaviourFlowGraphCustomizer)

    void OnStart(FlowGraph&) override {}
    void OnNodeStarting(FlowGraphNode& node, bool initialized) override;
    bool CanTraverse(FlowGraphNode& target, FlowGraphNode& source, FlowGraph& graph) override;
    bool ActivateEarly(FlowGraphNode& node, const Vector<std::uint64_t>& dependencies) override;
    // Merges the database into the graph's.
    void OnBindingsApplied(const Database* database) override;

    BehaviourFlowGraph* graph = nullptr;
    World* world = nullptr;
    Entity entity;
};

// A flow graph whose nodes act for one entity in one world, with values of its own (its database) and a
// prefix no other graph alive at the same time has, for names that must not collide between graphs.
class BehaviourFlowGraph : public FlowGraph {
public:
    explicit BehaviourFlowGraph(World* world = nullptr, Entity entity = Entity());
    // Nodes, edges and values are copied; the copy has its own customizer and prefix, so it never refers
    // to the source once that is gone.
    BehaviourFlowGraph(const BehaviourFlowGraph& other);
    BehaviourFlowGraph& operator=(const BehaviourFlowGraph& other);
    ~BehaviourFlowGraph() override;

    // Attaches the graph to a world; an already started graph initialises its behaviour nodes again.
    void Rebind(World* world);

    // Switches the node off: an active one is stopped at the next update, and nothing passes to it
    // until the graph starts again. False when no node has the name.
    bool DisableNode(StringHash name);
    // Arms the or node of that name again; false when no node has the name or it is no or node.
    bool ReactivateOrNode(StringHash name);
    // "<prefix>##<text>".
    UtfString CreateGraphUniqueString(UtfStringView text) const;

    const UtfString& GetUniquePrefix() const { return unique_prefix; }
    Database& GetDatabase() { return database; }
    const Database& GetDatabase() const { return database; }
    BehaviourFlowGraphCustomizer& GetBehaviourCustomizer() { return behaviour_customizer; }

    UtfString unique_prefix;
    Database database;
    BehaviourFlowGraphCustomizer behaviour_customizer;

private:
    void WriteUniquePrefix();
};

} // namespace Vant
