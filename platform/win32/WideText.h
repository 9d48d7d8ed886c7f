#pragma once

#include <string>

namespace Win32Layer {

// UTF-8 of a wide text (one code point per wchar_t here); null gives "". Values that are no code
// point become U+FFFD.
std::string ToUtf8(const wchar_t* text);

} // namespace Win32Layer
