#include "gameplay/vant/entity/component/AirNavigationComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterAirNavigationComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<AirNavigationComponent>();
    type->AddField<float>("dynamic_height", offsetof(AirNavigationComponent, dynamic_height));
    type->AddField<float>("keep_height_speed", offsetof(AirNavigationComponent, keep_height_speed));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_airNavigationComponentQueued(TypeHashOf<AirNavigationComponent>(),
                                                            &RegisterAirNavigationComponentType);

} // namespace
} // namespace Vant
