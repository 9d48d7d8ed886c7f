#include "vuz/vant/base/StringUtils.h"

#include <cstdint>
#include <cstring>

#include "vuz/vant/base/Utf8.h"

namespace Vant {
namespace StringUtils {
namespace {

// A set of characters; ASCII members are looked up in a bitmap. The set ends at a zero byte.
class CharacterSet {
public:
    explicit CharacterSet(UtfStringView set) : m_set(set) {
        for (const char* it = set.begin(); it < set.end() && *it != '\0'; ++it) {
            const auto byte = static_cast<unsigned char>(*it);
            if (byte < 0x80)
                m_ascii[byte >> 6] |= std::uint64_t(1) << (byte & 63);
            else
                m_hasOthers = true;
        }
    }

    bool Contains(char32_t value) const {
        if (value < 0x80)
            return (m_ascii[value >> 6] >> (value & 63)) & 1;
        if (!m_hasOthers)
            return false;
        const char* end = m_set.end();
        for (const char* it = m_set.begin(); it < end && *it != '\0'; it = Utf8::NextChar(it, end)) {
            if (Utf8::DecodeCodePoint(it, end) == value)
                return true;
        }
        return false;
    }

private:
    UtfStringView m_set;
    std::uint64_t m_ascii[2] = {};
    bool m_hasOthers = false;
};

// A set of bytes.
class ByteSet {
public:
    explicit ByteSet(UtfStringView set) {
        for (const char c : set) {
            const auto byte = static_cast<unsigned char>(c);
            m_bits[byte >> 6] |= std::uint64_t(1) << (byte & 63);
        }
    }
    bool Contains(char32_t value) const { return (m_bits[value >> 6] >> (value & 63)) & 1; }

private:
    std::uint64_t m_bits[4] = {};
};

// Steps and compares by characters (code points).
struct CharacterWalk {
    using Set = CharacterSet;
    static const char* Next(const char* it, const char* end) { return Utf8::NextChar(it, end); }
    static char32_t Value(const char* it, const char* end) { return Utf8::DecodeCodePoint(it, end); }
};

// Steps and compares by bytes.
struct ByteWalk {
    using Set = ByteSet;
    static const char* Next(const char* it, const char*) { return it + 1; }
    static char32_t Value(const char* it, const char*) { return static_cast<unsigned char>(*it); }
};

template <class Walk>
const char* FindInSet(const char* it, const char* end, const typename Walk::Set& set, bool wanted) {
    while (it < end && set.Contains(Walk::Value(it, end)) != wanted)
        it = Walk::Next(it, end);
    return it;
}

template <class Walk> const char* FindValue(const char* it, const char* end, char32_t value) {
    while (it < end && Walk::Value(it, end) != value)
        it = Walk::Next(it, end);
    return it;
}

template <class Walk>
void Tokenise(UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes, TokenSink sink,
              void* context) {
    text.CheckValid();
    delimiters.CheckValid();
    quotes.CheckValid();
    const typename Walk::Set delimiterSet(delimiters);
    const typename Walk::Set quoteSet(quotes);
    const char* end = text.end();
    const char* it = text.begin();
    const auto emit = [&](const char* from, const char* to) {
        sink(context, from, static_cast<std::size_t>(to - from));
    };
    if (!skipEmpty) {
        while (it < end) {
            const char32_t value = Walk::Value(it, end);
            if (quoteSet.Contains(value)) {
                const char* open = Walk::Next(it, end);
                const char* close = FindValue<Walk>(open, end, value);
                if (close == end) {
                    if (open < end)
                        emit(open, end);
                    return;
                }
                emit(open, close);
                it = Walk::Next(close, end);
                continue;
            }
            const char* delimiter = FindInSet<Walk>(it, end, delimiterSet, true);
            emit(it, delimiter);
            if (delimiter == end)
                return;
            it = Walk::Next(delimiter, end);
            if (it == end)
                sink(context, nullptr, 0);
        }
        return;
    }
    for (;;) {
        const char* start = FindInSet<Walk>(it, end, delimiterSet, false);
        if (start == end)
            return;
        const char32_t value = Walk::Value(start, end);
        if (quoteSet.Contains(value)) {
            const char* open = Walk::Next(start, end);
            const char* close = FindValue<Walk>(open, end, value);
            if (close == end) {
                if (open < end)
                    emit(open, end);
                return;
            }
            if (open < close)
                emit(open, close);
            it = Walk::Next(close, end);
            continue;
        }
        const char* delimiter = FindInSet<Walk>(start, end, delimiterSet, true);
        emit(start, delimiter);
        if (delimiter == end)
            return;
        it = delimiter;
    }
}

} // namespace

std::size_t FindFirstOf(const char* begin, const char* end, const char* setBegin, const char* setEnd, bool notOf) {
    const CharacterSet set(UtfStringView(setBegin, static_cast<std::size_t>(setEnd - setBegin)));
    std::size_t index = 0;
    for (const char* it = begin; it < end; it = Utf8::NextChar(it, end), ++index) {
        if (set.Contains(Utf8::DecodeCodePoint(it, end)) != notOf)
            return index;
    }
    return UtfString::npos;
}

UtfString ReplaceAll(UtfStringView text, UtfStringView from, UtfStringView to) {
    text.CheckValid();
    from.CheckValid();
    to.CheckValid();
    UtfString result;
    result.reserve(text.size());
    if (from.empty())
        return result.append(text), result;
    const char* begin = text.begin();
    const char* end = text.end();
    const std::size_t fromCharacters = Utf8::CountCharacters(from.begin(), from.end());
    const char* cursor = begin;
    for (;;) {
        const void* found = memmem(cursor, static_cast<std::size_t>(end - cursor), from.data(), from.size());
        if (!found) {
            result.append(cursor, static_cast<std::size_t>(end - cursor));
            return result;
        }
        // Positions are characters: a match that begins inside a character counts from the next one.
        const char* match = cursor;
        while (match < static_cast<const char*>(found))
            match = Utf8::NextChar(match, end);
        result.append(cursor, static_cast<std::size_t>(match - cursor));
        result.append(to);
        cursor = match;
        Utf8::Advance(cursor, end, static_cast<std::ptrdiff_t>(fromCharacters));
    }
}

void SplitCharacters(UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes, TokenSink sink,
                     void* context) {
    Tokenise<CharacterWalk>(text, delimiters, skipEmpty, quotes, sink, context);
}

void SplitBytes(UtfStringView text, UtfStringView delimiters, bool skipEmpty, UtfStringView quotes, TokenSink sink,
                void* context) {
    Tokenise<ByteWalk>(text, delimiters, skipEmpty, quotes, sink, context);
}

bool ParseUInt(UtfStringView text, std::uint32_t& value) {
    text.CheckValid();
    std::uint32_t result = 0;
    bool overflow = false;
    const char* it = text.begin();
    const char* end = text.end();
    for (; it < end && *it >= '0' && *it <= '9'; ++it) {
        const auto digit = static_cast<std::uint32_t>(*it - '0');
        if (result < 429496729u || (result == 429496729u && digit < 6))
            result = result * 10 + digit;
        else
            overflow = true;
    }
    const bool ok = it != text.begin() && !overflow;
    value = ok ? result : 0;
    return ok;
}

std::uint32_t ParseUInt(UtfStringView text) {
    std::uint32_t value = 0;
    ParseUInt(text, value);
    return value;
}

} // namespace StringUtils
} // namespace Vant
