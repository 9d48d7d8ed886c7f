#pragma once

namespace Vant {

class Serializer;
class Type;

// The type serializer of "Vector_uchar": the byte count through the customizer, then the bytes as
// one block through the archive, both under `name`. Always true; failures of the archive raise
// SerializeException. Reading replaces the vector's bytes with the stored ones; a text archive that
// stores no block under the name leaves the vector as it was.
bool SerializeByteVector(Serializer& serializer, void* value, const char* name, const Type& type);

} // namespace Vant
