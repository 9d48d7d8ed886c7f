#include "gameplay/vant/entity/timeofday/TimeOfDayComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

TimeOfDayComponent::TimeOfDayComponent() = default;
TimeOfDayComponent::TimeOfDayComponent(const TimeOfDayComponent& other) = default;
TimeOfDayComponent::TimeOfDayComponent(TimeOfDayComponent&& other) = default;
TimeOfDayComponent& TimeOfDayComponent::operator=(const TimeOfDayComponent& other) = default;
TimeOfDayComponent::~TimeOfDayComponent() = default;

namespace {

void RegisterTimeOfDayComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<TimeOfDayComponent>();
    type->AddField<Vector<TimeOfDayPresetHolder>>("timeofday_presets", offsetof(TimeOfDayComponent, timeofday_presets));
    type->AddField<std::int32_t>("current_preset", offsetof(TimeOfDayComponent, current_preset));
    type->AddField<std::int32_t>("next_preset", offsetof(TimeOfDayComponent, next_preset));
    type->AddField<std::int32_t>("initial_hour", offsetof(TimeOfDayComponent, initial_hour));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_timeOfDayComponentQueued(TypeHashOf<TimeOfDayComponent>(),
                                                        &RegisterTimeOfDayComponentType);

} // namespace
} // namespace Vant
