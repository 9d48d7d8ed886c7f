#include "gameplay/vant/entity/component/NodeCullerComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

NodeCullerComponent::NodeCullerComponent() : nodes(kMaxNodes, -1) {}
NodeCullerComponent::NodeCullerComponent(const NodeCullerComponent& other) = default;
NodeCullerComponent::NodeCullerComponent(NodeCullerComponent&& other) = default;
NodeCullerComponent& NodeCullerComponent::operator=(const NodeCullerComponent& other) = default;
NodeCullerComponent::~NodeCullerComponent() = default;

namespace {

void RegisterNodeCullerComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<NodeCullerComponent>();
    type->AddField<Timer>("timer", offsetof(NodeCullerComponent, timer));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_nodeCullerComponentQueued(TypeHashOf<NodeCullerComponent>(),
                                                         &RegisterNodeCullerComponentType);

} // namespace
} // namespace Vant
