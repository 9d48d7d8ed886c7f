#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/BasicStringStorage.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// The engine string: UTF-8 bytes with a terminating zero, inline up to 15 bytes, otherwise in a heap
// buffer of its own allocator. Sizes and capacities count bytes; positions and counts taken or
// returned by the position operations count characters (code points, each measured by its first
// byte alone; nothing is validated). Those operations walk from the start: they cost O(position).
// The first of them after a change checks the text once and remembers whether it is well-formed,
// so that later ones can count the bytes that start a character without checking again. A pointer
// or reference from a non-const accessor (data, begin, end, operator[]) may write to the text until
// the next call of any other non-const member, as for std::string; while one may, nothing is
// remembered.
class UtfString : private BasicStringStorage<char> {
public:
    using value_type = char;
    using size_type = std::size_t;
    using iterator = char*;
    using const_iterator = const char*;
    using allocator_type = StlAllocatorProxy<char>;

    static constexpr size_type npos = ~size_type(0);
    using BasicStringStorage::kInlineCapacity; // 15 bytes
    using BasicStringStorage::kMaxSize;

    UtfString() noexcept : BasicStringStorage(GetAllocatorCore()) {}
    explicit UtfString(AllocatorCore* core) noexcept : BasicStringStorage(core) {}
    UtfString(const char* text);
    UtfString(const char* text, size_type size);
    explicit UtfString(UtfStringView text);
    // Takes the source's allocator; the capacity is the size rounded up to 16k - 1.
    UtfString(const UtfString& other) : BasicStringStorage(other), m_shape(other.CopiedShape()) {}
    // Takes buffer and allocator; the source is left empty.
    UtfString(UtfString&& other) noexcept : BasicStringStorage(std::move(other)), m_shape(other.TakeShape()) {}

    UtfString& operator=(const UtfString& other);
    UtfString& operator=(UtfString&& other) noexcept;
    UtfString& operator=(const char* text) { return assign(UtfStringView(text)); }
    UtfString& operator=(UtfStringView text) { return assign(text); }

    // Bytes.
    size_type size() const noexcept { return m_size; }
    size_type length() const noexcept { return m_size; }
    size_type capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    static constexpr size_type max_size() noexcept { return kMaxSize; }
    const char* c_str() const noexcept { return Data(); }
    const char* data() const noexcept { return Data(); }
    char* data() noexcept { return Expose(); }
    char* begin() noexcept { return Expose(); }
    char* end() noexcept { return Expose() + m_size; }
    const char* begin() const noexcept { return Data(); }
    const char* end() const noexcept { return Data() + m_size; }
    char& operator[](size_type index) noexcept { return Expose()[index]; }
    char operator[](size_type index) const noexcept { return Data()[index]; }
    AllocatorCore* GetAllocator() const noexcept { return m_allocator.GetCore(); }
    allocator_type get_allocator() const noexcept { return m_allocator; }
    operator UtfStringView() const noexcept { return UtfStringView(Data(), m_size); }

    void clear() noexcept;
    // Grows by the growth rule; a request below 16 moves a heap string whose text fits back inline.
    void reserve(size_type capacity);
    void resize(size_type size, char fill = '\0');
    void swap(UtfString& other) noexcept;

    UtfString& assign(const char* text, size_type size);
    UtfString& assign(UtfStringView text);
    UtfString& append(const char* text, size_type size) {
        SetShape(kShapeUnknown);
        Append(text, size);
        return *this;
    }
    UtfString& append(const char* text) { return append(text, text ? std::strlen(text) : 0); }
    UtfString& append(UtfStringView text);
    UtfString& append(const UtfString& text) { return append(text.data(), text.size()); }
    // Appends the UTF-8 form of `codePoint` `count` times.
    UtfString& AppendCodePoint(char32_t codePoint, size_type count = 1);
    void push_back(char byte) { append(&byte, 1); }
    UtfString& operator+=(const UtfString& text) { return append(text.data(), text.size()); }
    UtfString& operator+=(const char* text) { return append(text, text ? std::strlen(text) : 0); }
    UtfString& operator+=(UtfStringView text) { return append(text); }
    UtfString& operator+=(char byte) { return append(&byte, 1); }

    // Byte-wise three-way comparison (unsigned bytes, then the shorter first): -1, 0 or 1.
    int compare(const UtfString& other) const noexcept;
    int compare(UtfStringView other) const noexcept;
    bool operator==(const UtfString& other) const noexcept;
    bool operator==(const char* text) const noexcept;
    bool operator!=(const UtfString& other) const noexcept { return !(*this == other); }
    bool operator!=(const char* text) const noexcept { return !(*this == text); }
    bool operator<(const UtfString& other) const noexcept { return compare(other) < 0; }
    bool operator>(const UtfString& other) const noexcept { return compare(other) > 0; }
    bool operator<=(const UtfString& other) const noexcept { return compare(other) <= 0; }
    bool operator>=(const UtfString& other) const noexcept { return compare(other) >= 0; }

    // Characters.
    size_type GetCharacterCount() const noexcept;
    // First occurrence of the first `needleCount` characters of `needle` at or after character `position`.
    size_type find(const char* needle, size_type position = 0, size_type needleCount = npos) const noexcept {
        // Measured here, where the length of a literal is known to the compiler.
        return FindNeedle(needle, needle ? std::strlen(needle) : 0, position, needleCount);
    }
    size_type find(const UtfString& needle, size_type position = 0) const noexcept;
    size_type find(char32_t codePoint, size_type position = 0) const noexcept;
    // Last occurrence that begins at or before character `position` (npos: anywhere).
    size_type rfind(const char* needle, size_type position = npos, size_type needleCount = npos) const noexcept;
    size_type RFind(const char* needle, size_type position = npos) const noexcept { return rfind(needle, position); }
    size_type ReverseFind(const char* needle, size_type position = npos, size_type needleCount = npos) const noexcept {
        return rfind(needle, position, needleCount);
    }
    // Last character at or before `position` that is one of the characters of `set`.
    size_type find_last_of(const char* set, size_type position = npos) const noexcept;
    // Up to `count` characters from `position`; empty past the end. Uses the process allocator core.
    UtfString substr(size_type position = 0, size_type count = npos) const;
    // Compares characters [position, position + count) with the first `textCount` characters of `text`.
    int CompareRange(size_type position, size_type count, const char* text, size_type textCount) const noexcept;
    // Removes up to `count` characters from `position`; std::out_of_range when `position` is past the end.
    UtfString& erase(size_type position, size_type count = npos);
    // Removes the one character at `at`; returns the position of the character that followed.
    char* erase(const char* at) noexcept;
    // Replaces up to `count` characters from `position`; std::out_of_range when `position` is past the end.
    UtfString& replace(size_type position, size_type count, UtfStringView text);

    // printf rules; engine strings are passed as their text and floats as doubles.
    template <class... Args> static UtfString Format(const char* format, const Args&... args) {
        return FormatPrintf(format, FormatArg(args)...);
    }
    static UtfString FormatPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    static const char* FormatArg(const UtfString& value) noexcept { return value.c_str(); }
    static double FormatArg(float value) noexcept { return value; }
    template <class T> static const T& FormatArg(const T& value) noexcept {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<std::decay_t<T>>,
                      "Format takes numbers, pointers, texts and engine strings");
        return value;
    }

    // What is known about the text. Set by const members too, so it is read and written atomically.
    static constexpr std::uint8_t kShapeUnknown = 0;    // changed since it was last checked
    static constexpr std::uint8_t kShapeWellFormed = 1; // a character starts at every non-continuation byte
    static constexpr std::uint8_t kShapeFaulty = 2;     // walked by the first-byte rule
    static constexpr std::uint8_t kShapeExposed = 3;    // a non-const accessor may still write to it
    std::uint8_t LoadShape() const noexcept { return __atomic_load_n(&m_shape, __ATOMIC_RELAXED); }
    void SetShape(std::uint8_t shape) const noexcept { __atomic_store_n(&m_shape, shape, __ATOMIC_RELAXED); }
    // A copy has bytes of its own: what was known of the source holds, an exposure does not.
    std::uint8_t CopiedShape() const noexcept {
        const std::uint8_t shape = LoadShape();
        return shape == kShapeExposed ? kShapeUnknown : shape;
    }
    // The buffer moves on with its shape; the source is left empty.
    std::uint8_t TakeShape() noexcept {
        const std::uint8_t shape = LoadShape();
        SetShape(kShapeUnknown);
        return shape;
    }
    char* Expose() noexcept {
        if (LoadShape() != kShapeExposed)
            SetShape(kShapeExposed);
        return Data();
    }
    bool IsWellFormed() const noexcept;

    size_type FindNeedle(const char* needle, size_type needleLength, size_type position,
                         size_type needleCount) const noexcept;
    size_type OffsetOf(size_type position) const noexcept;
    size_type PositionOf(size_type offset) const noexcept;

    mutable std::uint8_t m_shape = kShapeUnknown;
};

// The result keeps the left operand's allocator when it is an engine string.
UtfString operator+(const UtfString& left, const UtfString& right);
UtfString operator+(const UtfString& left, const char* right);
UtfString operator+(const char* left, const UtfString& right);

} // namespace Vant
