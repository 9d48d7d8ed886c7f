#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// 16-bit text for the interfaces that take it: the same layout as the engine string with 16-bit
// units, inline up to 7 units. Sizes and capacities count units.
class WideString {
public:
    using value_type = char16_t;
    using size_type = std::size_t;

    static constexpr size_type kInlineCapacity = 7;
    static constexpr size_type kMaxSize = (size_type(1) << 62) - 1;

    WideString() noexcept : m_allocator(GetAllocatorCore()) { InitEmpty(); }
    explicit WideString(AllocatorCore* core) noexcept : m_allocator(core) { InitEmpty(); }
    // Converts UTF-8 text like Utf8ToWide; process allocator core.
    explicit WideString(UtfStringView text);
    WideString(const char16_t* units, size_type size);
    WideString(const WideString& other);
    WideString(WideString&& other) noexcept;
    ~WideString() { Release(); }

    WideString& operator=(const WideString& other);
    WideString& operator=(WideString&& other) noexcept;

    size_type size() const noexcept { return m_size; }
    size_type capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    const char16_t* c_str() const noexcept { return Data(); }
    const char16_t* data() const noexcept { return Data(); }
    char16_t* data() noexcept { return Data(); }
    const char16_t* begin() const noexcept { return Data(); }
    const char16_t* end() const noexcept { return Data() + m_size; }
    char16_t operator[](size_type index) const noexcept { return Data()[index]; }
    char16_t& operator[](size_type index) noexcept { return Data()[index]; }
    AllocatorCore* GetAllocator() const noexcept { return m_allocator.GetCore(); }

    void clear() noexcept { SetSize(0); }
    void reserve(size_type capacity);
    WideString& append(const char16_t* units, size_type size);
    void push_back(char16_t unit) { append(&unit, 1); }

    bool operator==(const WideString& other) const noexcept;
    bool operator!=(const WideString& other) const noexcept { return !(*this == other); }

private:
    bool IsInline() const noexcept { return m_capacity <= kInlineCapacity; }
    char16_t* Data() noexcept { return IsInline() ? m_storage.local : m_storage.heap; }
    const char16_t* Data() const noexcept { return IsInline() ? m_storage.local : m_storage.heap; }
    void InitEmpty() noexcept {
        m_storage.local[0] = 0;
        m_size = 0;
        m_capacity = kInlineCapacity;
    }
    void SetSize(size_type size) noexcept {
        m_size = size;
        Data()[size] = 0;
    }
    void Release() noexcept;
    size_type GrownCapacity(size_type needed) const;
    void Reallocate(size_type capacity);

    StlAllocatorProxy<char16_t> m_allocator;
    union Storage {
        char16_t local[8];
        char16_t* heap;
    } m_storage;
    std::uint64_t m_size;
    std::uint64_t m_capacity;
};

// Replaces the contents of `wide` with one 16-bit unit per character of `text`; a code point above
// U+FFFF keeps its low 16 bits. Always returns true.
bool Utf8ToWide(UtfStringView text, WideString& wide);

} // namespace Vant
