#pragma once

#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/resource/Resource.h"

namespace Vant {

// The base of a resource class T (class T : public ResourceImpl<T>): its resource type hash is the
// type hash of T's plain name.
template <class T> class ResourceImpl : public Resource {
public:
    explicit ResourceImpl(UtfStringView name) : Resource(name) {}

    static constexpr TypeHash GetStaticType() { return TypeHashOf<T>(); }
    TypeHash GetResourceTypeHash() const override { return GetStaticType(); }
};

} // namespace Vant
