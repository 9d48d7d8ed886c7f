#include "gameplay/vant/entity/component/LogicTimeDelta.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterLogicTimeDeltaType(TypeRegistry& registry) {
    Type* type = registry.GetType<LogicTimeDelta>();
    type->AddField<float>("logic_dt", offsetof(LogicTimeDelta, logic_dt));
    type->AddField<std::int64_t>("logic_time", offsetof(LogicTimeDelta, logic_time));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_logicTimeDeltaQueued(TypeHashOf<LogicTimeDelta>(), &RegisterLogicTimeDeltaType);

} // namespace
} // namespace Vant
