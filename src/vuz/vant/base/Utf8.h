#pragma once

#include <cstddef>
#include <cstdint>

namespace Vant {

// Byte offset reached by stepping over `count` characters from `begin`; stops early at `end` or at
// a zero byte (so a zero-terminated text may be walked with a generous end).
std::size_t Utf8Advance(const char* begin, const char* end, std::size_t count) noexcept;

// Writes one code point per character of [begin, end) to `out`; returns the position after the
// last one written. `out` needs room for as many code points as the range has bytes.
char32_t* DecodeUtf8(const char* begin, const char* end, char32_t* out) noexcept;

namespace Utf8 {

// What a truncated multi-byte character (continuation bytes cut off by the end) decodes to.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Length of a character, decided by its first byte alone; continuation bytes are never examined.
constexpr std::size_t CharLength(unsigned char lead) noexcept {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1; // stray continuation byte or 11111xxx
}

// Start of the character after the one at `it`, never past `end` (`it` must be before `end`).
inline const char* NextChar(const char* it, const char* end) noexcept {
    const std::size_t length = CharLength(static_cast<unsigned char>(*it));
    return static_cast<std::size_t>(end - it) < length ? end : it + length;
}

// Moves `cursor` forward by `count` characters, stopping at `end`; a count of 0 or less does nothing.
void Advance(const char*& cursor, const char* end, std::ptrdiff_t count) noexcept;
inline void Advance(char*& cursor, const char* end, std::ptrdiff_t count) noexcept {
    const char* c = cursor;
    Advance(c, end, count);
    cursor += c - cursor;
}

// Code point of the character at `it` (which must be before `end`). A first byte that starts no
// multi-byte character is its own value; a character cut off by `end` gives the replacement
// character.
char32_t DecodeCodePoint(const char* it, const char* end) noexcept;

// Number of characters in [begin, end); zero bytes count like any other character.
std::size_t CountCharacters(const char* begin, const char* end) noexcept;

// Byte offset of character `position` in [begin, end), clamped to the end; zero bytes count like
// any other character.
std::size_t OffsetOfCharacter(const char* begin, const char* end, std::size_t position) noexcept;

// True when a character starts at every byte that is not a continuation byte, so that counting
// those bytes follows the first-byte rule: every lead byte is followed by the continuation bytes it
// announces (only the last character may be cut off by the end), no continuation byte stands
// alone and no byte is 0xF8 or above.
bool IsWellFormed(const char* begin, const char* end) noexcept;

// CountCharacters and OffsetOfCharacter for text that passes IsWellFormed, without checking it.
std::size_t CountWellFormed(const char* begin, const char* end) noexcept;
std::size_t OffsetOfCharacterWellFormed(const char* begin, const char* end, std::size_t position) noexcept;
// Byte offset of the first occurrence of [needle, needle + needleSize) in text that passes
// IsWellFormed, with the characters before it in `characters`; the size of the text when there is none.
std::size_t FindInWellFormed(const char* begin, const char* end, const char* needle, std::size_t needleSize,
                             std::size_t& characters) noexcept;

// Caps the vector unit the walks use (0 none, 1 AVX2, 2 AVX-512; the machine's widest is the
// default) and returns the cap before; every width gives the same answers, so tests run each.
int LimitVectorWidth(int widest) noexcept;

// UTF-8 form of one code point: the first `count` (1 to 4) bytes are the sequence.
struct EncodedCodePoint {
    std::uint64_t count = 0;
    char bytes[4] = {};
};

// No value is rejected: anything from 0x10000 up takes the four-byte pattern.
EncodedCodePoint EncodeCodePoint(char32_t codePoint) noexcept;

} // namespace Utf8
} // namespace Vant
