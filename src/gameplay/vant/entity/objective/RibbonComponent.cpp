#include "gameplay/vant/entity/objective/RibbonComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

RibbonComponent::RibbonComponent() = default;
RibbonComponent::RibbonComponent(const RibbonComponent& other) = default;
RibbonComponent::RibbonComponent(RibbonComponent&& other) = default;
RibbonComponent& RibbonComponent::operator=(const RibbonComponent& other) = default;
RibbonComponent::~RibbonComponent() = default;

namespace {

void RegisterRibbonComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<RibbonComponent>();
    type->AddField<Vector<Ribbon>>("Ribbons", offsetof(RibbonComponent, Ribbons));
    type->AddField<Math::Transform>("last_transform", offsetof(RibbonComponent, last_transform));
    type->AddField<Math::Aabb>("last_aabb", offsetof(RibbonComponent, last_aabb));
    type->AddField<IdString>("material", offsetof(RibbonComponent, material));
    type->AddField<Math::Vector2>("uv_scroll", offsetof(RibbonComponent, uv_scroll));
    type->AddField<float>("fade_out_time", offsetof(RibbonComponent, fade_out_time));
    type->AddField<float>("tesselation_step", offsetof(RibbonComponent, tesselation_step));
    type->AddField<float>("tiling_distance", offsetof(RibbonComponent, tiling_distance));
    type->AddField<bool>("keep_local", offsetof(RibbonComponent, keep_local));
    type->AddField<bool>("update_bounds", offsetof(RibbonComponent, update_bounds));
    type->AddField<bool>("manual_fade", offsetof(RibbonComponent, manual_fade));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_ribbonComponentQueued(TypeHashOf<RibbonComponent>(), &RegisterRibbonComponentType);

} // namespace
} // namespace Vant
