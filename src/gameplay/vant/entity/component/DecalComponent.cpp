#include "gameplay/vant/entity/component/DecalComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterDecalComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<DecalComponent>();
    type->AddField<IdString>("blueprint", offsetof(DecalComponent, blueprint));
    type->AddField<Math::Vector3>("scale", offsetof(DecalComponent, scale));
    type->AddField<bool>("always_up", offsetof(DecalComponent, always_up));
    type->AddField<bool>("created", offsetof(DecalComponent, created));
    type->AddField<bool>("attach", offsetof(DecalComponent, attach));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_decalComponentQueued(TypeHashOf<DecalComponent>(), &RegisterDecalComponentType);

} // namespace
} // namespace Vant
