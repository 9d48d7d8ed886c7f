// The records of the flow-graph node classes: graphs copy their nodes through them.

#include <cstddef>

#include "gameplay/vant/entity/flowgraph/BehaviourNode.h"
#include "gameplay/vant/entity/flowgraph/FlowGraphNode.h"
#include "gameplay/vant/entity/flowgraph/LuaBehaviourNode.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

void RegisterFlowGraphNodeTypes(TypeRegistry& registry) {
    Type* node = registry.GetType<FlowGraphNode>();
    if (node->FindField("self_id"))
        return;
    node->AddField<UtfString>("self_id", offsetof(FlowGraphNode, self_id));
    node->AddField<bool>("finished", offsetof(FlowGraphNode, finished));
    TypeRegistry::RefreshTypeFlags(*node);

    Type* start = registry.GetType<StartFlowGraphNode>();
    start->AddBase<FlowGraphNode>();
    TypeRegistry::RefreshTypeFlags(*start);
    Type* end = registry.GetType<EndFlowGraphNode>();
    end->AddBase<FlowGraphNode>();
    TypeRegistry::RefreshTypeFlags(*end);

    Type* behaviour = registry.GetType<BehaviourNode>();
    behaviour->AddBase<FlowGraphNode>();
    behaviour->AddField<Entity>("entity", offsetof(BehaviourNode, entity));
    behaviour->AddField<bool>("initialized", offsetof(BehaviourNode, initialized));
    TypeRegistry::RefreshTypeFlags(*behaviour);

    Type* orNode = registry.GetType<OrBehaviourNode>();
    orNode->AddBase<FlowGraphNode>();
    orNode->AddField<bool>("activate_once", offsetof(OrBehaviourNode, activate_once));
    orNode->AddField<bool>("activated", offsetof(OrBehaviourNode, activated));
    TypeRegistry::RefreshTypeFlags(*orNode);

    Type* lua = registry.GetType<LuaBehaviourNode>();
    lua->AddBase<BehaviourNode>();
    lua->AddField<StringHash>("script", offsetof(LuaBehaviourNode, script));
    lua->AddField<bool>("has_update", offsetof(LuaBehaviourNode, has_update));
    lua->AddField<bool>("has_deactivated", offsetof(LuaBehaviourNode, has_deactivated));
    lua->AddField<bool>("has_activated", offsetof(LuaBehaviourNode, has_activated));
    lua->AddField<bool>("has_interrupted", offsetof(LuaBehaviourNode, has_interrupted));
    lua->AddField<bool>("call_activated", offsetof(LuaBehaviourNode, call_activated));
    TypeRegistry::RefreshTypeFlags(*lua);

    Type* selector = registry.GetType<NodeSelectorNode>();
    selector->AddBase<LuaBehaviourNode>();
    TypeRegistry::RefreshTypeFlags(*selector);
}

namespace {

const StaticTypeRegistration g_flowGraphNodeQueued(TypeHashOf<FlowGraphNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_startFlowGraphNodeQueued(TypeHashOf<StartFlowGraphNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_endFlowGraphNodeQueued(TypeHashOf<EndFlowGraphNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_behaviourNodeQueued(TypeHashOf<BehaviourNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_orBehaviourNodeQueued(TypeHashOf<OrBehaviourNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_luaBehaviourNodeQueued(TypeHashOf<LuaBehaviourNode>(), &RegisterFlowGraphNodeTypes);
const StaticTypeRegistration g_nodeSelectorNodeQueued(TypeHashOf<NodeSelectorNode>(), &RegisterFlowGraphNodeTypes);

} // namespace
} // namespace Vant
