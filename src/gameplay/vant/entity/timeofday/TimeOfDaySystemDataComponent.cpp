#include "gameplay/vant/entity/timeofday/TimeOfDaySystemDataComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterTimeOfDaySystemDataComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<TimeOfDaySystemDataComponent>();
    type->AddField<std::int64_t>("time", offsetof(TimeOfDaySystemDataComponent, time));
    type->AddField<bool>("initialized", offsetof(TimeOfDaySystemDataComponent, initialized));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_timeOfDaySystemDataComponentQueued(TypeHashOf<TimeOfDaySystemDataComponent>(),
                                                                  &RegisterTimeOfDaySystemDataComponentType);

} // namespace
} // namespace Vant
