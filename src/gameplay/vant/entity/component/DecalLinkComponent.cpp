#include "gameplay/vant/entity/component/DecalLinkComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

DecalLinkComponent::DecalLinkComponent() = default;
DecalLinkComponent::DecalLinkComponent(const DecalLinkComponent& other) = default;
DecalLinkComponent::DecalLinkComponent(DecalLinkComponent&& other) = default;
DecalLinkComponent& DecalLinkComponent::operator=(const DecalLinkComponent& other) = default;
DecalLinkComponent::~DecalLinkComponent() = default;

namespace {

void RegisterDecalLinkComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<DecalLinkComponent>();
    type->AddField<Vector<Entity>>("childreen", offsetof(DecalLinkComponent, childreen));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_decalLinkComponentQueued(TypeHashOf<DecalLinkComponent>(),
                                                        &RegisterDecalLinkComponentType);

} // namespace
} // namespace Vant
