#pragma once

namespace Vant {

class Serializer;
class Type;

// The type serializer of "Pair_shortshort": the first value under "first", then the second under
// "second". Always true; a value that is not stored keeps what it held.
bool SerializeShortPair(Serializer& serializer, void* value, const char* name, const Type& type);

} // namespace Vant
