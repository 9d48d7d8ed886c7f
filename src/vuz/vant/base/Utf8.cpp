#include "vuz/vant/base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Vant {

std::size_t Utf8Advance(const char* begin, const char* end, std::size_t count) noexcept {
    const char* it = begin;
    for (; count > 0 && it < end && *it != '\0'; --count)
        it = Utf8::NextChar(it, end);
    return static_cast<std::size_t>(it - begin);
}

char32_t* DecodeUtf8(const char* begin, const char* end, char32_t* out) noexcept {
    for (const char* it = begin; it < end; it = Utf8::NextChar(it, end))
        *out++ = Utf8::DecodeCodePoint(it, end);
    return out;
}

namespace Utf8 {

void Advance(const char*& cursor, const char* end, std::ptrdiff_t count) noexcept {
    for (; count > 0 && cursor < end; --count)
        cursor = NextChar(cursor, end);
}

char32_t DecodeCodePoint(const char* it, const char* end) noexcept {
    const auto lead = static_cast<unsigned char>(*it);
    const std::size_t length = CharLength(lead);
    if (length == 1)
        return lead;
    if (static_cast<std::size_t>(end - it) < length)
        return kReplacementCharacter;
    static constexpr unsigned char kPayloadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = lead & kPayloadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(it[i]) & 0x3F);
    return value;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// True when the eight bytes at `it` are all ASCII, each one a character of its own.
bool AsciiWord(const char* it) noexcept {
    std::uint64_t word;
    std::memcpy(&word, it, sizeof(word));
    return (word & kHighBits) == 0;
}

} // namespace

std::size_t CountCharacters(const char* begin, const char* end) noexcept {
    std::size_t count = 0;
    const char* it = begin;
    while (it < end) {
        if (end - it >= 8 && AsciiWord(it)) {
            it += 8;
            count += 8;
            continue;
        }
        it = NextChar(it, end);
        ++count;
    }
    return count;
}

std::size_t OffsetOfCharacter(const char* begin, const char* end, std::size_t position) noexcept {
    const char* it = begin;
    while (position > 0 && it < end) {
        if (position >= 8 && end - it >= 8 && AsciiWord(it)) {
            it += 8;
            position -= 8;
            continue;
        }
        it = NextChar(it, end);
        --position;
    }
    return static_cast<std::size_t>(it - begin);
}

EncodedCodePoint EncodeCodePoint(char32_t codePoint) noexcept {
    EncodedCodePoint out;
    const auto byte = [](char32_t value) { return static_cast<char>(value & 0xFF); };
    if (codePoint < 0x80) {
        out.bytes[0] = byte(codePoint);
        out.count = 1;
    } else if (codePoint < 0x800) {
        out.bytes[0] = byte(0xC0 | (codePoint >> 6));
        out.bytes[1] = byte(0x80 | (codePoint & 0x3F));
        out.count = 2;
    } else if (codePoint < 0x10000) {
        out.bytes[0] = byte(0xE0 | (codePoint >> 12));
        out.bytes[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        out.bytes[2] = byte(0x80 | (codePoint & 0x3F));
        out.count = 3;
    } else {
        out.bytes[0] = byte(0xF0 | (codePoint >> 18));
        out.bytes[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
        out.bytes[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        out.bytes[3] = byte(0x80 | (codePoint & 0x3F));
        out.count = 4;
    }
    return out;
}

} // namespace Utf8
} // namespace Vant
