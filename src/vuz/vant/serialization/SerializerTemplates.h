#pragma once

// The generic body of Serializer::Serialize<T>, for the types Serializer.cpp does not instantiate
// (vectors of strings, game types). Include it where such a T is serialized by name.

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

template <class T> bool Serializer::Serialize(const char* name, T& value) {
    return SerializeNamed(*GetRegistry().GetType<T>(), &value, name);
}

template <class T> bool Serializer::Serialize(T* object) {
    if (!object)
        return false;
    return Serialize(*GetRegistry().GetType<T>(), object);
}

} // namespace Vant
