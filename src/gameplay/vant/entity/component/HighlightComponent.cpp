#include "gameplay/vant/entity/component/HighlightComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

HighlightComponent::HighlightComponent() = default;
HighlightComponent::HighlightComponent(const HighlightComponent& other) = default;
HighlightComponent::HighlightComponent(HighlightComponent&& other) = default;
HighlightComponent& HighlightComponent::operator=(const HighlightComponent& other) = default;
HighlightComponent::~HighlightComponent() = default;

namespace {

void RegisterHighlightComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<HighlightComponent>();
    type->AddField<Vector<float>>("hits", offsetof(HighlightComponent, hits));
    type->AddField<float>("factor", offsetof(HighlightComponent, factor));
    type->AddField<float>("current_time", offsetof(HighlightComponent, current_time));
    type->AddField<float>("last_hit_time", offsetof(HighlightComponent, last_hit_time));
    type->AddField<float>("flash_time", offsetof(HighlightComponent, flash_time));
    type->AddField<float>("last_damage", offsetof(HighlightComponent, last_damage));
    type->AddField<std::int32_t>("mode", offsetof(HighlightComponent, mode));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_highlightComponentQueued(TypeHashOf<HighlightComponent>(),
                                                        &RegisterHighlightComponentType);

} // namespace
} // namespace Vant
