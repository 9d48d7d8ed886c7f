#include "gameplay/vant/entity/component/Timer.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterTimerType(TypeRegistry& registry) {
    Type* type = registry.GetType<Timer>();
    type->AddField<float>("timePassed", offsetof(Timer, timePassed));
    type->AddField<float>("timeLimit", offsetof(Timer, timeLimit));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_timerQueued(TypeHashOf<Timer>(), &RegisterTimerType);

} // namespace
} // namespace Vant
