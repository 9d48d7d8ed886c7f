#include "gameplay/vant/entity/component/LogicTimer.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/script/LogicTime.h"

namespace Vant {

LogicTimer::LogicTimer() : start(static_cast<std::int64_t>(GetLogicTime())), limit(start) {}

// Added as unsigned numbers, so that a clock near the end of its range wraps instead of overflowing.
LogicTimer::LogicTimer(std::int64_t duration)
    : start(static_cast<std::int64_t>(GetLogicTime())),
      limit(static_cast<std::int64_t>(static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(duration))) {}

namespace {

// The start stamp is not saved: a loaded timer is judged by its limit alone.
void RegisterLogicTimerType(TypeRegistry& registry) {
    Type* type = registry.GetType<LogicTimer>();
    type->AddField<std::int64_t>("limit", offsetof(LogicTimer, limit));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_logicTimerQueued(TypeHashOf<LogicTimer>(), &RegisterLogicTimerType);

} // namespace
} // namespace Vant
