#pragma once

#include "vuz/vant/base/IdString.h"

namespace Vant {

class TypeRegistry;

// An identifier kept as the 32-bit hash of its text. Loaders of data written with identifiers
// read them as this type when only the hash matters; files carry the text.
class HashIdString : public IdString {
public:
    using IdString::IdString;
    constexpr HashIdString() = default;
};

// Files "HashIdString" with "IdString" as its base, flagged as a single value and serialized by
// its own type serializer (through the serializer's entry point for it). Queued at start-up.
void RegisterHashIdString(TypeRegistry& registry);

} // namespace Vant
