#pragma once

namespace Vant {

class Serializer;
class Type;

// The type serializer of "HashIdString", lent to its record: the value as one text under `name`.
// Writing gives the text registered for the hash (empty when none is); reading a non-empty text
// stores its hash and registers the text; an empty or absent text leaves the value as it was.
// Always true.
bool SerializeHashIdString(Serializer& serializer, void* value, const char* name, const Type& type);

} // namespace Vant
