#include "gameplay/vant/entity/objective/MoveToTargetComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine string is not standard-layout; the record has no bases, so the offset is exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

MoveToTargetComponent::MoveToTargetComponent() = default;
MoveToTargetComponent::MoveToTargetComponent(const MoveToTargetComponent& other) = default;
MoveToTargetComponent::MoveToTargetComponent(MoveToTargetComponent&& other) = default;
MoveToTargetComponent& MoveToTargetComponent::operator=(const MoveToTargetComponent& other) = default;
MoveToTargetComponent::~MoveToTargetComponent() = default;

namespace {

void RegisterMoveToTargetComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<MoveToTargetComponent>();
    type->AddField<UtfString>("tag", offsetof(MoveToTargetComponent, tag));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_moveToTargetComponentQueued(TypeHashOf<MoveToTargetComponent>(),
                                                           &RegisterMoveToTargetComponentType);

} // namespace
} // namespace Vant
