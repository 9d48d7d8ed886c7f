#include "vuz/vant/script/Timer.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

void RegisterTimerType(TypeRegistry& registry) {
    Type* type = registry.GetType<Timer>();
    if (type->FindField("timePassed"))
        return;
    type->AddField<float>("timePassed", offsetof(Timer, timePassed));
    type->AddField<float>("timeLimit", offsetof(Timer, timeLimit));
    TypeRegistry::RefreshTypeFlags(*type);
}

VANT_QUEUE_TYPE_REGISTRATION(Timer, &RegisterTimerType);

} // namespace Vant
