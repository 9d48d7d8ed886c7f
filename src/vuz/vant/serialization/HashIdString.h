#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {

// An identifier kept as the plain 32-bit hash of its text, and written as that text.
class HashIdString : public IdString {
public:
    using IdString::IdString;
    constexpr HashIdString() = default;
};

// Files "HashIdString" in the registry with "IdString" as its base, as a single value with the
// serializer below, which it returns. Queued as the type's registration.
TypeSerializeFn RegisterHashIdString(TypeRegistry& registry);

// The value as one text under `name`: writing gives the text registered for the hash (empty when
// none is), reading a non-empty text stores its hash and registers the text; an empty or absent
// text leaves the value as it was. Always true.
bool SerializeHashIdString(Serializer& serializer, void* value, const char* name, const Type& type);

} // namespace Vant
