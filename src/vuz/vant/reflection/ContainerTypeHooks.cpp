#include "vuz/vant/reflection/ContainerTypeHooks.h"

#include "vuz/vant/reflection/SerializerHooks.h"

namespace Vant {

namespace {

bool SerializeByteVectorThroughHook(Serializer& archive, void* value, const char* name, const Type& type) {
    TypeSerializeFn body = GetSerializerHooks().byteVector;
    return body ? body(archive, value, name, type) : false;
}

} // namespace

TypeSerializeFn GetByteVectorSerializer() { return &SerializeByteVectorThroughHook; }

} // namespace Vant
