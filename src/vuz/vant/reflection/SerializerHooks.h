#pragma once

#include "vuz/vant/reflection/Type.h"

namespace Vant {

// Serializes one value of a known record under a name, as the serializer does for a member.
using NamedValueSerializeFn = bool (*)(Serializer& archive, const char* name, void* value, const Type& type);

// Entry points the serializer lends to the records that reflection builds: reflection cannot
// depend on the serializer, yet a few of its records (plain pairs, hashed names) serialize
// themselves. Records keep fixed functions that call through these, so it does not matter
// whether the serializer fills them before or after the records are built. Empty entries make
// those records report that they did not handle the value.
struct SerializerHooks {
    NamedValueSerializeFn serializeNamed = nullptr;
    // The type serializer of "HashIdString".
    TypeSerializeFn hashIdString = nullptr;
    // The type serializer of "Vector_uchar".
    TypeSerializeFn byteVector = nullptr;
};

// The process-wide entries; filled once by the serializer before it runs.
SerializerHooks& GetSerializerHooks();

} // namespace Vant
