#include "gameplay/vant/entity/component/LogicTimer.h"

#include <cstddef>

#include "gameplay/vant/entity/component/LogicClock.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

LogicTimer::LogicTimer() : start(GetLogicTime()), limit(start) {}

LogicTimer::LogicTimer(std::int64_t duration) : start(GetLogicTime()), limit(start + duration) {}

namespace {

void RegisterLogicTimerType(TypeRegistry& registry) {
    Type* type = registry.GetType<LogicTimer>();
    type->AddField<std::int64_t>("start", offsetof(LogicTimer, start));
    type->AddField<std::int64_t>("limit", offsetof(LogicTimer, limit));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_logicTimerQueued(TypeHashOf<LogicTimer>(), &RegisterLogicTimerType);

} // namespace
} // namespace Vant
