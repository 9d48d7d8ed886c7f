#include "vuz/vant/base/UtfString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "vuz/vant/base/Utf8.h"

namespace Vant {
namespace {

[[noreturn]] void ThrowOutOfRange() { throw std::out_of_range("UtfString: position past the end"); }

int Sign(int value) noexcept { return (value > 0) - (value < 0); }

int CompareBytes(const char* a, std::size_t aSize, const char* b, std::size_t bSize) noexcept {
    const std::size_t common = aSize < bSize ? aSize : bSize;
    if (common != 0) {
        if (const int result = std::memcmp(a, b, common))
            return Sign(result);
    }
    return aSize < bSize ? -1 : (aSize > bSize ? 1 : 0);
}

// Byte length of the first `count` characters of a text of `size` bytes.
std::size_t NeedlePrefix(const char* needle, std::size_t size, std::size_t count) noexcept {
    // Every character, the last one cut short or not, ends at the end.
    if (count >= size)
        return size;
    return Utf8Advance(needle, needle + size, count);
}

// The same for a zero-terminated text.
std::size_t NeedleBytes(const char* needle, std::size_t count) noexcept {
    return needle ? NeedlePrefix(needle, std::strlen(needle), count) : 0;
}

// Walks `position` characters from `begin`; reports the characters actually stepped over.
struct Walk {
    std::size_t offset;
    std::size_t steps;
};

std::size_t CountIn(const char* begin, const char* end, bool wellFormed) noexcept {
    return wellFormed ? Utf8::CountWellFormed(begin, end) : Utf8::CountCharacters(begin, end);
}

std::size_t OffsetIn(const char* begin, const char* end, std::size_t position, bool wellFormed) noexcept {
    return wellFormed ? Utf8::OffsetOfCharacterWellFormed(begin, end, position)
                      : Utf8::OffsetOfCharacter(begin, end, position);
}

Walk WalkCharacters(const char* begin, const char* end, std::size_t position, bool wellFormed) noexcept {
    const std::size_t offset = OffsetIn(begin, end, position, wellFormed);
    // Only a walk that hit the end took fewer steps than asked; count those.
    if (offset < static_cast<std::size_t>(end - begin))
        return {offset, position};
    return {offset, position == 0 ? 0 : CountIn(begin, end, wellFormed)};
}

// First occurrence of [needle, needle + size) in [it, end): the first byte by memchr, then the rest.
const char* FindBytes(const char* it, const char* end, const char* needle, std::size_t size) noexcept {
    if (size == 0)
        return it;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    while (static_cast<std::size_t>(end - it) >= size) {
        it = static_cast<const char*>(std::memchr(it, first, static_cast<std::size_t>(end - it) - size + 1));
        if (!it)
            return nullptr;
        if (std::memcmp(it + 1, needle + 1, size - 1) == 0)
            return it;
        ++it;
    }
    return nullptr;
}

bool SetContains(const char* set, char32_t codePoint) noexcept {
    const char* end = set + std::strlen(set);
    for (const char* it = set; it < end; it = Utf8::NextChar(it, end)) {
        if (Utf8::DecodeCodePoint(it, end) == codePoint)
            return true;
    }
    return false;
}

} // namespace

UtfString::UtfString(const char* text) : BasicStringStorage(GetAllocatorCore()) { assign(UtfStringView(text)); }

UtfString::UtfString(const char* text, size_type size) : BasicStringStorage(GetAllocatorCore()) { assign(text, size); }

UtfString::UtfString(UtfStringView text) : BasicStringStorage(GetAllocatorCore()) { assign(text); }

// Texts this short are walked as fast as they could be checked.
constexpr std::size_t kUtfStringShapeMinSize = 32;

UtfString& UtfString::operator=(const UtfString& other) {
    if (this != &other) {
        SetShape(kShapeUnknown);
        BasicStringStorage::operator=(other);
        SetShape(other.CopiedShape());
    }
    return *this;
}

UtfString& UtfString::operator=(UtfString&& other) noexcept {
    if (this != &other) {
        BasicStringStorage::operator=(std::move(other));
        SetShape(other.TakeShape());
    }
    return *this;
}

bool UtfString::IsWellFormed() const noexcept {
    if (m_size < kUtfStringShapeMinSize)
        return false;
    const std::uint8_t shape = LoadShape();
    if (shape != kShapeUnknown)
        return shape == kShapeWellFormed;
    const bool wellFormed = Utf8::IsWellFormed(Data(), Data() + m_size);
    SetShape(wellFormed ? kShapeWellFormed : kShapeFaulty);
    return wellFormed;
}

void UtfString::clear() noexcept {
    SetShape(kShapeUnknown);
    SetSize(0);
}

void UtfString::reserve(size_type capacity) {
    if (capacity <= kInlineCapacity && !IsInline() && m_size <= kInlineCapacity)
        Reallocate(kInlineCapacity);
    else
        Reserve(capacity);
}

void UtfString::resize(size_type size, char fill) {
    SetShape(kShapeUnknown);
    Reserve(size);
    if (size > m_size)
        std::memset(Data() + m_size, fill, size - m_size);
    SetSize(size);
}

void UtfString::swap(UtfString& other) noexcept {
    std::swap(m_allocator, other.m_allocator);
    std::swap(m_storage, other.m_storage);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    const std::uint8_t shape = LoadShape();
    SetShape(other.LoadShape());
    other.SetShape(shape);
}

UtfString& UtfString::assign(const char* text, size_type size) {
    SetShape(kShapeUnknown);
    Assign(text, size);
    return *this;
}

UtfString& UtfString::assign(UtfStringView text) {
    text.CheckValid();
    return assign(text.data(), text.size());
}

UtfString& UtfString::append(UtfStringView text) {
    text.CheckValid();
    return append(text.data(), text.size());
}

UtfString& UtfString::AppendCodePoint(char32_t codePoint, size_type count) {
    const Utf8::EncodedCodePoint encoded = Utf8::EncodeCodePoint(codePoint);
    SetShape(kShapeUnknown);
    if (count > (kMaxSize - m_size) / encoded.count)
        ThrowTooLong();
    const size_type newSize = m_size + count * encoded.count;
    Reserve(newSize);
    char* out = Data() + m_size;
    for (size_type i = 0; i < count; ++i, out += encoded.count)
        std::memcpy(out, encoded.bytes, encoded.count);
    SetSize(newSize);
    return *this;
}

int UtfString::compare(const UtfString& other) const noexcept {
    return CompareBytes(Data(), m_size, other.Data(), other.m_size);
}

int UtfString::compare(UtfStringView other) const noexcept {
    other.CheckValid();
    return CompareBytes(Data(), m_size, other.data(), other.size());
}

bool UtfString::operator==(const UtfString& other) const noexcept { return Equals(other); }

bool UtfString::operator==(const char* text) const noexcept {
    const size_type size = text ? std::strlen(text) : 0;
    return m_size == size && std::memcmp(Data(), text ? text : "", size) == 0;
}

UtfString::size_type UtfString::GetCharacterCount() const noexcept {
    return CountIn(Data(), Data() + m_size, IsWellFormed());
}

// Positions walk the whole size: a zero byte inside the text counts as a character here, so that
// every position that find() reports can be handed back to substr(), erase() and the others.
UtfString::size_type UtfString::OffsetOf(size_type position) const noexcept {
    return OffsetIn(Data(), Data() + m_size, position, IsWellFormed());
}

UtfString::size_type UtfString::PositionOf(size_type offset) const noexcept {
    return CountIn(Data(), Data() + offset, IsWellFormed());
}

UtfString::size_type UtfString::FindNeedle(const char* needle, size_type needleLength, size_type position,
                                           size_type needleCount) const noexcept {
    const size_type needleSize = NeedlePrefix(needle, needleLength, needleCount);
    const char* data = Data();
    const bool wellFormed = IsWellFormed();
    const Walk start = position == 0 ? Walk{0, 0} : WalkCharacters(data, data + m_size, position, wellFormed);
    if (needleSize == 0)
        return start.steps;
    if (wellFormed) {
        std::size_t characters = 0;
        const std::size_t at =
            Utf8::FindInWellFormed(data + start.offset, data + m_size, needle, needleSize, characters);
        return at + start.offset < m_size ? start.steps + characters : npos;
    }
    const char* match = FindBytes(data + start.offset, data + m_size, needle, needleSize);
    if (!match)
        return npos;
    return start.steps + CountIn(data + start.offset, match, wellFormed);
}

UtfString::size_type UtfString::find(const UtfString& needle, size_type position) const noexcept {
    return find(needle.c_str(), position);
}

UtfString::size_type UtfString::find(char32_t codePoint, size_type position) const noexcept {
    const Utf8::EncodedCodePoint encoded = Utf8::EncodeCodePoint(codePoint);
    char needle[5] = {};
    std::memcpy(needle, encoded.bytes, encoded.count);
    if (codePoint == 0) {
        // The zero character cannot be spelled as a zero-terminated needle.
        const char* data = Data();
        const bool wellFormed = IsWellFormed();
        const Walk start = WalkCharacters(data, data + m_size, position, wellFormed);
        const void* match = std::memchr(data + start.offset, 0, m_size - start.offset);
        return match ? start.steps + CountIn(data + start.offset, static_cast<const char*>(match), wellFormed) : npos;
    }
    return find(needle, position);
}

UtfString::size_type UtfString::rfind(const char* needle, size_type position, size_type needleCount) const noexcept {
    const size_type needleSize = NeedleBytes(needle, needleCount);
    const char* data = Data();
    const Walk limit = WalkCharacters(data, data + m_size, position, IsWellFormed());
    if (needleSize == 0)
        return limit.steps;
    if (needleSize > m_size)
        return npos;
    size_type candidate = limit.offset < m_size - needleSize ? limit.offset : m_size - needleSize;
    for (;;) {
        const void* last = memrchr(data, needle[0], candidate + 1);
        if (!last)
            return npos;
        candidate = static_cast<size_type>(static_cast<const char*>(last) - data);
        if (std::memcmp(data + candidate, needle, needleSize) == 0)
            return PositionOf(candidate);
        if (candidate == 0)
            return npos;
        --candidate;
    }
}

UtfString::size_type UtfString::find_last_of(const char* set, size_type position) const noexcept {
    if (!set || *set == '\0')
        return npos;
    const char* end = Data() + m_size;
    size_type found = npos;
    size_type index = 0;
    for (const char* it = Data(); it < end && index <= position; it = Utf8::NextChar(it, end), ++index) {
        if (SetContains(set, Utf8::DecodeCodePoint(it, end)))
            found = index;
    }
    return found;
}

UtfString UtfString::substr(size_type position, size_type count) const {
    const char* data = Data();
    const bool wellFormed = IsWellFormed();
    const size_type start = OffsetIn(data, data + m_size, position, wellFormed);
    const size_type length = OffsetIn(data + start, data + m_size, count, wellFormed);
    return UtfString(data + start, length);
}

int UtfString::CompareRange(size_type position, size_type count, const char* text, size_type textCount) const noexcept {
    const char* data = Data();
    const bool wellFormed = IsWellFormed();
    const size_type start = OffsetIn(data, data + m_size, position, wellFormed);
    const size_type length = OffsetIn(data + start, data + m_size, count, wellFormed);
    return CompareBytes(data + start, length, text ? text : "", NeedleBytes(text, textCount));
}

UtfString& UtfString::erase(size_type position, size_type count) { return replace(position, count, UtfStringView()); }

char* UtfString::erase(const char* at) noexcept {
    char* data = Data();
    const size_type offset = static_cast<size_type>(at - data);
    SetShape(kShapeUnknown);
    if (offset >= m_size)
        return data + m_size;
    const size_type length = static_cast<size_type>(Utf8::NextChar(at, data + m_size) - at);
    std::memmove(data + offset, data + offset + length, m_size - offset - length);
    SetSize(m_size - length);
    return data + offset;
}

UtfString& UtfString::replace(size_type position, size_type count, UtfStringView text) {
    text.CheckValid();
    const char* data = Data();
    if (text.size() != 0 && text.data() < data + m_size + 1 && data < text.data() + text.size()) {
        const UtfString copy(text);
        return replace(position, count, copy);
    }
    const bool wellFormed = IsWellFormed();
    const Walk start = WalkCharacters(data, data + m_size, position, wellFormed);
    if (start.steps < position)
        ThrowOutOfRange();
    const size_type length = OffsetIn(data + start.offset, data + m_size, count, wellFormed);
    SetShape(kShapeUnknown);
    const size_type tail = m_size - start.offset - length;
    if (text.size() > kMaxSize - (m_size - length))
        ThrowTooLong();
    const size_type newSize = m_size - length + text.size();
    if (newSize > m_capacity) {
        const size_type capacity = GrownCapacity(newSize);
        char* buffer = AllocateBuffer(capacity);
        std::memcpy(buffer, data, start.offset);
        std::memcpy(buffer + start.offset, text.data(), text.size());
        std::memcpy(buffer + start.offset + text.size(), data + start.offset + length, tail);
        AdoptBuffer(buffer, capacity);
    } else {
        char* out = Data();
        std::memmove(out + start.offset + text.size(), out + start.offset + length, tail);
        if (text.size() != 0)
            std::memcpy(out + start.offset, text.data(), text.size());
    }
    SetSize(newSize);
    return *this;
}

UtfString UtfString::FormatPrintf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measureArgs;
    va_copy(measureArgs, args);
    const int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    if (length < 0) {
        va_end(args);
        ThrowTooLong();
    }
    UtfString result;
    try {
        result.resize(static_cast<size_type>(length) + 1);
    } catch (...) {
        va_end(args);
        throw;
    }
    std::vsnprintf(result.data(), static_cast<size_type>(length) + 1, format, args);
    va_end(args);
    result.SetSize(static_cast<size_type>(length));
    // The buffer written through data() is ours alone.
    result.SetShape(kShapeUnknown);
    return result;
}

UtfString operator+(const UtfString& left, const UtfString& right) {
    UtfString result(left.GetAllocator());
    result.reserve(left.size() + right.size());
    result.append(left.data(), left.size());
    result.append(right.data(), right.size());
    return result;
}

UtfString operator+(const UtfString& left, const char* right) {
    const UtfStringView tail(right);
    UtfString result(left.GetAllocator());
    result.reserve(left.size() + tail.size());
    result.append(left.data(), left.size());
    result.append(tail);
    return result;
}

UtfString operator+(const char* left, const UtfString& right) {
    const UtfStringView head(left);
    UtfString result;
    result.reserve(head.size() + right.size());
    result.append(head);
    result.append(right.data(), right.size());
    return result;
}

} // namespace Vant
