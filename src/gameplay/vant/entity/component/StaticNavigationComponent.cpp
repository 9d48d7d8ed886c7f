#include "gameplay/vant/entity/component/StaticNavigationComponent.h"

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterStaticNavigationComponentType(TypeRegistry& registry) { registry.GetType<StaticNavigationComponent>(); }

const StaticTypeRegistration g_staticNavigationComponentQueued(TypeHashOf<StaticNavigationComponent>(),
                                                               &RegisterStaticNavigationComponentType);

} // namespace
} // namespace Vant
