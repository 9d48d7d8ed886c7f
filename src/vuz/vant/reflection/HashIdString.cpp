#include "vuz/vant/reflection/HashIdString.h"

#include "vuz/vant/reflection/SerializerHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

bool SerializeHashIdString(Serializer& archive, void* value, const char* name, const Type& type) {
    TypeSerializeFn body = GetSerializerHooks().hashIdString;
    return body ? body(archive, value, name, type) : false;
}

VANT_QUEUE_TYPE_REGISTRATION(HashIdString, &RegisterHashIdString);

} // namespace

void RegisterHashIdString(TypeRegistry& registry) {
    Type* type = registry.GetType<HashIdString>();
    type->AddBase<IdString>();
    type->AddFlags(TypeFlags::SingleValue);
    type->SetCustomSerializer(&SerializeHashIdString);
}

} // namespace Vant
