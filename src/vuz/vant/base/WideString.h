#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/BasicStringStorage.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// 16-bit text for the interfaces that take it: the same layout as the engine string with 16-bit
// units, inline up to 7 units. Sizes and capacities count units.
class WideString : private BasicStringStorage<char16_t> {
public:
    using value_type = char16_t;
    using size_type = std::size_t;

    using BasicStringStorage::kInlineCapacity; // 7 units
    using BasicStringStorage::kMaxSize;

    WideString() noexcept : BasicStringStorage(GetAllocatorCore()) {}
    explicit WideString(AllocatorCore* core) noexcept : BasicStringStorage(core) {}
    // Converts UTF-8 text like Utf8ToWide; process allocator core.
    explicit WideString(UtfStringView text);
    WideString(const char16_t* units, size_type size);
    WideString(const WideString& other) = default;
    WideString(WideString&& other) noexcept = default;

    WideString& operator=(const WideString& other) = default;
    WideString& operator=(WideString&& other) noexcept = default;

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
    void reserve(size_type capacity) { Reserve(capacity); }
    WideString& append(const char16_t* units, size_type size) {
        Append(units, size);
        return *this;
    }
    void push_back(char16_t unit) { append(&unit, 1); }

    bool operator==(const WideString& other) const noexcept { return Equals(other); }
    bool operator!=(const WideString& other) const noexcept { return !(*this == other); }
};

// Replaces the contents of `wide` with one 16-bit unit per character of `text`; a code point above
// U+FFFF keeps its low 16 bits. Always returns true.
bool Utf8ToWide(UtfStringView text, WideString& wide);

} // namespace Vant
