#pragma once

#include <utility>

#include "vuz/vant/reflection/SerializerHooks.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// The type serializer of a plain pair: "first", then "second", each through the serializer's own
// path for its type, whose record comes from the pair record's registry. Handled whatever the members report; not
// handled when no serializer has lent its entry point.
template <class A, class B> bool SerializePlainPair(Serializer& archive, void* value, const char*, const Type& type) {
    NamedValueSerializeFn serializeNamed = GetSerializerHooks().serializeNamed;
    if (!serializeNamed)
        return false;
    auto& pair = *static_cast<std::pair<A, B>*>(value);
    TypeRegistry& registry = *type.GetRegistry();
    serializeNamed(archive, "first", &pair.first, *registry.GetType<A>());
    serializeNamed(archive, "second", &pair.second, *registry.GetType<B>());
    return true;
}

} // namespace Vant
