#include "gameplay/vant/entity/flowgraph/LuaGraphNode.h"

#include <cstddef>

#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

void LuaGraphNode::Update(float dt) {
    if (!m_isSuspended)
        LuaEntityObject::Update(dt);
}

void RegisterLuaGraphNodeTypes(TypeRegistry& registry) {
    Type* node = registry.GetType<LuaGraphNode>();
    if (node->FindField("is_finished"))
        return;
    RegisterLuaEntityObjectType(registry);
    node->AddBase<LuaEntityObject>();
    node->AddField<bool>("is_finished", offsetof(LuaGraphNode, m_isFinished));
    node->AddField<bool>("is_suspended", offsetof(LuaGraphNode, m_isSuspended));
    TypeRegistry::RefreshTypeFlags(*node);

    Type* selector = registry.GetType<LuaGraphNodeSelector>();
    selector->AddBase<LuaGraphNode>();
    selector->AddField<UtfString>("selected_node", offsetof(LuaGraphNodeSelector, m_selectedNode));
    TypeRegistry::RefreshTypeFlags(*selector);
}

namespace {

const StaticTypeRegistration g_luaGraphNodeQueued(TypeHashOf<LuaGraphNode>(), &RegisterLuaGraphNodeTypes);
const StaticTypeRegistration g_luaGraphNodeSelectorQueued(TypeHashOf<LuaGraphNodeSelector>(),
                                                          &RegisterLuaGraphNodeTypes);

} // namespace
} // namespace Vant
