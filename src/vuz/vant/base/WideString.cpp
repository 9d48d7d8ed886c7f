#include "vuz/vant/base/WideString.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "vuz/vant/base/Utf8.h"

namespace Vant {

WideString::WideString(UtfStringView text) : m_allocator(GetAllocatorCore()) {
    InitEmpty();
    Utf8ToWide(text, *this);
}

WideString::WideString(const char16_t* units, size_type size) : m_allocator(GetAllocatorCore()) {
    InitEmpty();
    append(units, size);
}

WideString::WideString(const WideString& other) : m_allocator(other.m_allocator) {
    InitEmpty();
    append(other.Data(), other.m_size);
}

WideString::WideString(WideString&& other) noexcept : m_allocator(other.m_allocator) {
    m_storage = other.m_storage;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    other.InitEmpty();
}

WideString& WideString::operator=(const WideString& other) {
    if (this != &other) {
        clear();
        append(other.Data(), other.m_size);
    }
    return *this;
}

WideString& WideString::operator=(WideString&& other) noexcept {
    if (this != &other) {
        Release();
        m_allocator = other.m_allocator;
        m_storage = other.m_storage;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.InitEmpty();
    }
    return *this;
}

void WideString::Release() noexcept {
    if (!IsInline())
        m_allocator.GetCore()->Free(m_storage.heap);
    InitEmpty();
}

WideString::size_type WideString::GrownCapacity(size_type needed) const {
    if (needed > kMaxSize)
        throw std::length_error("WideString: maximum size exceeded");
    const size_type rounded = needed | kInlineCapacity;
    const size_type grown = m_capacity + m_capacity / 2;
    const size_type capacity = rounded > grown ? rounded : grown;
    return capacity < kMaxSize ? capacity : kMaxSize;
}

void WideString::Reallocate(size_type capacity) {
    void* buffer = m_allocator.GetCore()->Allocate((capacity + 1) * sizeof(char16_t));
    if (!buffer)
        throw std::bad_alloc();
    auto* units = static_cast<char16_t*>(buffer);
    std::memcpy(units, Data(), (m_size + 1) * sizeof(char16_t));
    if (!IsInline())
        m_allocator.GetCore()->Free(m_storage.heap);
    m_storage.heap = units;
    m_capacity = capacity;
}

void WideString::reserve(size_type capacity) {
    if (capacity > m_capacity)
        Reallocate(GrownCapacity(capacity));
}

WideString& WideString::append(const char16_t* units, size_type size) {
    if (size == 0)
        return *this;
    if (size > kMaxSize - m_size)
        throw std::length_error("WideString: maximum size exceeded");
    const size_type newSize = m_size + size;
    if (newSize > m_capacity) {
        if (units >= Data() && units < Data() + m_size + 1) {
            const WideString copy(units, size);
            return append(copy.Data(), size);
        }
        Reallocate(GrownCapacity(newSize));
    }
    std::memmove(Data() + m_size, units, size * sizeof(char16_t));
    SetSize(newSize);
    return *this;
}

bool WideString::operator==(const WideString& other) const noexcept {
    return m_size == other.m_size && std::memcmp(Data(), other.Data(), m_size * sizeof(char16_t)) == 0;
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
