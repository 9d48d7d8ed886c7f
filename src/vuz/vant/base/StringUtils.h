#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {
namespace StringUtils {

// Character index (from `begin`) of the first character of [begin, end) whose code point is in the
// set (or, with `notOf`, is not); the set ends at `setEnd` or at a zero byte. npos when none.
std::size_t FindFirstOf(const char* begin, const char* end, const char* setBegin, const char* setEnd, bool notOf);

// Every occurrence of `from` replaced by `to`, left to right without overlap. An empty `from`
// matches nothing: the result is a copy of the text.
UtfString ReplaceAll(UtfStringView text, UtfStringView from, UtfStringView to);

// Receives one token: its first byte and its size. A null `begin` marks the empty token that a
// delimiter at the very end of the text adds.
using TokenSink = void (*)(void* context, const char* begin, std::size_t size);

// The tokenisers behind Split (characters) and SplitToViews (bytes).
void SplitCharacters(UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes, TokenSink sink,
                     void* context);
void SplitBytes(UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes, TokenSink sink,
                void* context);

// The sink of Split and SplitToViews: appends the token to the container at `context`.
template <class Out> void AppendToken(void* context, const char* begin, std::size_t size) {
    static_cast<Out*>(context)->push_back(typename Out::value_type(begin, size));
}

// Appends the tokens of `text` to `out` (a vector of engine strings). Delimiters and quotes are
// sets of characters. Without `skipEmpty` every delimiter separates and empty tokens stay; with it
// runs of delimiters separate and empty tokens are dropped. A quote character at the start of a
// token keeps everything up to the same quote character in one token, without the quotes.
template <class Out>
void Split(Out& out, UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes = {}) {
    SplitCharacters(text, delimiters, skipEmpty, quotes, &AppendToken<Out>, &out);
}

// The same on bytes: appends views into `text` to `out`; nothing is copied.
template <class Out>
void SplitToViews(Out& out, UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes = {}) {
    SplitBytes(text, delimiters, skipEmpty, quotes, &AppendToken<Out>, &out);
}

// The value of the leading decimal digits; 0 when the text starts with no digit or the value
// does not fit in 32 bits.
std::uint32_t ParseUInt(UtfStringView text);
// The same value in `value`; false exactly when the text starts with no digit or overflows.
bool ParseUInt(UtfStringView text, std::uint32_t& value);

} // namespace StringUtils
} // namespace Vant
