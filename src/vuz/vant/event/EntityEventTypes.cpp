#include "vuz/vant/event/EntityEventTypes.h"

#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

const Type* FindEntityEventType(std::uint32_t id) {
    const Type* type = TypeRegistry::GetInstance()->FindType(TypeHash(id));
    return type && type->IsDerivedFrom(TypeHashOf<EntityEventBase>()) ? type : nullptr;
}

} // namespace Vant
