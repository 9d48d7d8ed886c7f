#include "gameplay/vant/entity/component/RegenerationComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterRegenerationComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<RegenerationComponent>();
    type->AddField<Timer>("cooldown", offsetof(RegenerationComponent, cooldown));
    type->AddField<float>("regeneration", offsetof(RegenerationComponent, regeneration));
    type->AddField<Entity>("regeneration_ent", offsetof(RegenerationComponent, regeneration_ent));
    type->AddField<float>("regeneration_timer", offsetof(RegenerationComponent, regeneration_timer));
    type->AddField<float>("regeneration_cooldown", offsetof(RegenerationComponent, regeneration_cooldown));
    type->AddField<IdString>("regeneration_effect", offsetof(RegenerationComponent, regeneration_effect));
    type->AddField<IdString>("regeneration_end_effect", offsetof(RegenerationComponent, regeneration_end_effect));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_regenerationComponentQueued(TypeHashOf<RegenerationComponent>(),
                                                           &RegisterRegenerationComponentType);

} // namespace
} // namespace Vant
