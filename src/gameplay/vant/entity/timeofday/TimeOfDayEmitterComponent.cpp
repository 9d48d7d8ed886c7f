#include "gameplay/vant/entity/timeofday/TimeOfDayEmitterComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The holder is not standard-layout; the record has no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

TimeOfDayEmitterComponent::TimeOfDayEmitterComponent() = default;
TimeOfDayEmitterComponent::TimeOfDayEmitterComponent(const TimeOfDayEmitterComponent& other) = default;
TimeOfDayEmitterComponent::TimeOfDayEmitterComponent(TimeOfDayEmitterComponent&& other) = default;
TimeOfDayEmitterComponent& TimeOfDayEmitterComponent::operator=(const TimeOfDayEmitterComponent& other) = default;
TimeOfDayEmitterComponent::~TimeOfDayEmitterComponent() = default;

namespace {

void RegisterTimeOfDayEmitterComponentType(TypeRegistry& registry) {
    using C = TimeOfDayEmitterComponent;
    Type* type = registry.GetType<C>();
    type->AddField<TimeOfDayPresetHolder>("timeofday_preset", offsetof(C, timeofday_preset));
    type->AddField<float>("timeofday_weight", offsetof(C, timeofday_weight));
    type->AddField<bool>("override_light", offsetof(C, override_light));
    type->AddField<bool>("override_fog", offsetof(C, override_fog));
    type->AddField<bool>("override_skybox", offsetof(C, override_skybox));
    type->AddField<bool>("override_sound", offsetof(C, override_sound));
    type->AddField<bool>("override_effect", offsetof(C, override_effect));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_timeOfDayEmitterComponentQueued(TypeHashOf<TimeOfDayEmitterComponent>(),
                                                               &RegisterTimeOfDayEmitterComponentType);

} // namespace
} // namespace Vant
