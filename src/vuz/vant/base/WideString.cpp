#include "vuz/vant/base/WideString.h"

#include "vuz/vant/base/Utf8.h"

namespace Vant {

WideString::WideString(UtfStringView text) : BasicStringStorage(GetAllocatorCore()) { Utf8ToWide(text, *this); }

WideString::WideString(const char16_t* units, size_type size) : BasicStringStorage(GetAllocatorCore()) {
    Append(units, size);
}

bool Utf8ToWide(UtfStringView text, WideString& wide) {
    text.CheckValid();
    wide.clear();
    wide.reserve(text.size());
    const char* end = text.end();
    for (const char* it = text.begin(); it < end; it = Utf8::NextChar(it, end))
        wide.push_back(static_cast<char16_t>(Utf8::DecodeCodePoint(it, end) & 0xFFFF));
    return true;
}

} // namespace Vant
