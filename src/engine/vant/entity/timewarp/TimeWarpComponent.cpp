#include "engine/vant/entity/timewarp/TimeWarpComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

void RegisterTimeWarpComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<TimeWarpComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<float>("desaturation", offsetof(TimeWarpComponent, desaturation));
    type->AddField<float>("red_tone", offsetof(TimeWarpComponent, red_tone));
    type->AddField<float>("brightness", offsetof(TimeWarpComponent, brightness));
    type->AddField<float>("contrast", offsetof(TimeWarpComponent, contrast));
    type->AddField<float>("bloom_scale", offsetof(TimeWarpComponent, bloom_scale));
    type->AddField<float>("time_factor", offsetof(TimeWarpComponent, time_factor));
    type->AddField<float>("duration", offsetof(TimeWarpComponent, duration));
    type->AddField<float>("fade_in_time", offsetof(TimeWarpComponent, fade_in_time));
    type->AddField<float>("fade_out_time", offsetof(TimeWarpComponent, fade_out_time));
    type->AddField<float>("delay", offsetof(TimeWarpComponent, delay));
    type->AddField<float>("timer", offsetof(TimeWarpComponent, timer));
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace {

const StaticTypeRegistration g_timeWarpComponentQueued(TypeHashOf<TimeWarpComponent>(), &RegisterTimeWarpComponentType);

} // namespace
} // namespace Vant
