#include "gameplay/vant/entity/component/GroundNavigationComponent.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterGroundNavigationComponentType(TypeRegistry& registry) { registry.GetType<GroundNavigationComponent>(); }

const StaticTypeRegistration g_groundNavigationComponentQueued(TypeHashOf<GroundNavigationComponent>(),
                                                               &RegisterGroundNavigationComponentType);

} // namespace
} // namespace Vant
