#include "gameplay/vant/entity/objective/Ribbon.h"

#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

void RegisterRibbonType(TypeRegistry& registry) {
    Type* type = registry.GetType<Ribbon>();
    type->AddField<IdString>("attachment", offsetof(Ribbon, attachment));
    type->AddField<IdString>("parent_attachment", offsetof(Ribbon, parent_attachment));
    type->AddField<Math::Vector3>("offset", offsetof(Ribbon, offset));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_ribbonQueued(TypeHashOf<Ribbon>(), &RegisterRibbonType);

} // namespace
} // namespace Vant
