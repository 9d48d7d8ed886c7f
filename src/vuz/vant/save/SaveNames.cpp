#include "vuz/vant/save/SaveNames.h"

#include <cstring>

namespace Vant {
namespace SaveNames {

namespace {

bool IsPlainEntry(UtfStringView name) {
    if (!name.IsValid() || name.empty() || name.data()[0] == '.')
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

bool EndsWith(UtfStringView name, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return name.size() >= length && std::memcmp(name.end() - length, suffix, length) == 0;
}

} // namespace

bool IsValidContainerName(UtfStringView name) { return IsPlainEntry(name) && !EndsWith(name, ".backup"); }

bool IsValidStreamName(UtfStringView name) { return IsPlainEntry(name) && !EndsWith(name, ".tmp"); }

bool IsValidPathPrefix(UtfStringView prefix) {
    if (!prefix.IsValid())
        return false;
    const char* begin = prefix.begin();
    if (begin == prefix.end())
        return true;
    for (;;) {
        const char* end = begin;
        while (end != prefix.end() && *end != '/')
            ++end;
        if (!IsValidContainerName(UtfStringView(begin, static_cast<std::size_t>(end - begin))))
            return false;
        if (end == prefix.end())
            return true;
        begin = end + 1;
    }
}

} // namespace SaveNames
} // namespace Vant
