#include "engine/vant/entity/EcsContext.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

void RegisterEcsContextType(TypeRegistry& registry) {
    RegisterSingletonSetType(registry);
    Type* type = registry.GetType<EcsContext>();
    // The set is the whole object; the hash set is not standard-layout, so offsetof would only warn.
    static_assert(sizeof(EcsContext) == sizeof(SingletonSet));
    type->AddField<SingletonSet>("variable_set", 0);
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace EcsContextRegistration {
VANT_QUEUE_TYPE_REGISTRATION(EcsContext, &RegisterEcsContextType);
} // namespace EcsContextRegistration

} // namespace Vant
