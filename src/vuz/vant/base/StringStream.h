#pragma once

#include <sstream>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// The engine's text formatting stream: a standard string stream whose storage comes from the
// process allocator core. Not an IOStream.
class StringStream : public std::basic_stringstream<char, std::char_traits<char>, StlAllocatorProxy<char>> {
public:
    using String = std::basic_string<char, std::char_traits<char>, StlAllocatorProxy<char>>;

    StringStream()
        : std::basic_stringstream<char, std::char_traits<char>, StlAllocatorProxy<char>>(
              String(StlAllocatorProxy<char>(GetAllocatorCore()))) {}
};

} // namespace Vant
