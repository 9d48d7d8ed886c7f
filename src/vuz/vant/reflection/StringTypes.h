#pragma once

#include <string>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

class TypeRegistry;

// The standard string on the engine allocator.
using NarrowString = std::basic_string<char, std::char_traits<char>, StlAllocatorProxy<char>>;

template <> struct TypeName<NarrowString> : Lit<"NarrowString"> {};

// Key of the group registration of the string types.
constexpr TypeHash kStringTypesRegistrationKey = TypeHash(0xC54D9B4Bu);

// Files "String", "NarrowString", "IdString" and "StringHash"; the two texts compare as text.
void RegisterStringTypes(TypeRegistry& registry);

} // namespace Vant
