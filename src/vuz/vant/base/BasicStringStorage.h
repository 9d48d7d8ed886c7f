#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// The buffer behind the engine's strings: units of CharT with a terminating zero, inline in a 16-byte
// area while they fit, otherwise in a heap buffer of the string's own allocator core. Sizes and
// capacities count units. The strings build their text operations on top of it.
template <class CharT> class BasicStringStorage {
public:
    using size_type = std::size_t;

    static constexpr size_type kInlineCapacity = 16 / sizeof(CharT) - 1;
    // The buffer, in bytes, stays below 2^63.
    static constexpr size_type kMaxSize = (size_type(1) << 63) / sizeof(CharT) - 1;

protected:
    explicit BasicStringStorage(AllocatorCore* core) noexcept : m_allocator(core) { InitEmpty(); }
    // Takes the source's allocator; the capacity is the size with the inline capacity's bits set.
    BasicStringStorage(const BasicStringStorage& other);
    // Takes buffer and allocator; the source is left empty.
    BasicStringStorage(BasicStringStorage&& other) noexcept
        : m_allocator(other.m_allocator), m_storage(other.m_storage), m_size(other.m_size),
          m_capacity(other.m_capacity) {
        other.InitEmpty();
    }
    // Writes nothing: a string ending in a large structure (a tree being freed) leaves its memory
    // clean, so that the freeing does not write it back.
    ~BasicStringStorage() {
        if (!IsInline())
            FreeHeap();
    }

    BasicStringStorage& operator=(const BasicStringStorage& other) {
        if (this != &other)
            Assign(other.Data(), other.m_size);
        return *this;
    }
    BasicStringStorage& operator=(BasicStringStorage&& other) noexcept;

    bool IsInline() const noexcept { return m_capacity <= kInlineCapacity; }
    CharT* Data() noexcept { return IsInline() ? m_storage.local : m_storage.heap; }
    const CharT* Data() const noexcept { return IsInline() ? m_storage.local : m_storage.heap; }
    void InitEmpty() noexcept {
        m_storage.local[0] = CharT();
        m_size = 0;
        m_capacity = kInlineCapacity;
    }
    void SetSize(size_type size) noexcept {
        m_size = size;
        Data()[size] = CharT();
    }
    bool Equals(const BasicStringStorage& other) const noexcept {
        return m_size == other.m_size && std::memcmp(Data(), other.Data(), m_size * sizeof(CharT)) == 0;
    }

    // Frees the heap buffer and goes back to empty inline text.
    void Release() noexcept;
    // Frees the heap buffer and changes nothing else.
    void FreeHeap() noexcept;
    // Room for `capacity` units and the terminator; std::bad_alloc when the core has none.
    CharT* AllocateBuffer(size_type capacity);
    // Frees the heap buffer, if any, and takes `buffer` of `capacity` units in its place.
    void AdoptBuffer(CharT* buffer, size_type capacity) noexcept;
    // Capacity for `needed` units: at least half as much again as now; std::length_error past kMaxSize.
    size_type GrownCapacity(size_type needed) const;
    // Moves the text to a buffer of `capacity` units, back inline when that fits.
    void Reallocate(size_type capacity);
    void Reserve(size_type capacity) {
        if (capacity > m_capacity)
            Reallocate(GrownCapacity(capacity));
    }
    // `text` may lie inside this string's own buffer.
    void Assign(const CharT* text, size_type size);
    void Append(const CharT* text, size_type size) {
        // The common case inline: the text fits in the current buffer.
        if (size <= m_capacity - m_size) {
            CharT* data = Data();
            if (size != 0)
                std::memmove(data + m_size, text, size * sizeof(CharT));
            m_size += size;
            data[m_size] = CharT();
            return;
        }
        AppendGrowing(text, size);
    }
    void AppendGrowing(const CharT* text, size_type size);
    [[noreturn]] static void ThrowTooLong();

    StlAllocatorProxy<CharT> m_allocator;
    union Storage {
        CharT local[kInlineCapacity + 1];
        CharT* heap;
    } m_storage;
    std::uint64_t m_size;
    std::uint64_t m_capacity;
};

extern template class BasicStringStorage<char>;
extern template class BasicStringStorage<char16_t>;

} // namespace Vant
