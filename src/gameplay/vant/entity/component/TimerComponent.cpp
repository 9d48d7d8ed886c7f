#include "gameplay/vant/entity/component/TimerComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The engine containers are not standard-layout; the records have no bases, so the offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

TimerComponent::TimerComponent() = default;
TimerComponent::TimerComponent(const TimerComponent& other) = default;
TimerComponent::TimerComponent(TimerComponent&& other) = default;
TimerComponent& TimerComponent::operator=(const TimerComponent& other) = default;
TimerComponent::~TimerComponent() = default;

namespace {

void RegisterTimerComponentType(TypeRegistry& registry) {
    using TimerData = TimerComponent::TimerData;
    Type* data = registry.GetType<TimerData>();
    data->AddField<UtfString>("name", offsetof(TimerData, name));
    data->AddField<float>("initial_time", offsetof(TimerData, initial_time));
    data->AddField<float>("timer", offsetof(TimerData, timer));
    data->AddField<bool>("elapsed", offsetof(TimerData, elapsed));
    TypeRegistry::RefreshTypeFlags(*data);

    Type* type = registry.GetType<TimerComponent>();
    type->AddField<SmallVector<TimerData, 1>>("timer_vec", offsetof(TimerComponent, timer_vec));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_timerComponentQueued(TypeHashOf<TimerComponent>(), &RegisterTimerComponentType);

} // namespace
} // namespace Vant
