#include "vuz/vant/base/BasicStringStorage.h"

#include <new>
#include <stdexcept>

namespace Vant {
namespace {

const char* TooLongMessage(char) { return "UtfString: maximum size exceeded"; }
const char* TooLongMessage(char16_t) { return "WideString: maximum size exceeded"; }

} // namespace

static_assert(sizeof(BasicStringStorage<char>) == sizeof(BasicStringStorage<char16_t>),
              "the wide string keeps the engine string's layout");

template <class CharT>
BasicStringStorage<CharT>::BasicStringStorage(const BasicStringStorage& other) : m_allocator(other.m_allocator) {
    if (other.IsInline()) {
        m_storage = other.m_storage;
        m_size = other.m_size;
        m_capacity = kInlineCapacity;
        return;
    }
    InitEmpty();
    const size_type capacity = other.m_size | kInlineCapacity;
    if (capacity > kInlineCapacity) {
        m_storage.heap = AllocateBuffer(capacity);
        m_capacity = capacity;
    }
    std::memcpy(Data(), other.Data(), other.m_size * sizeof(CharT));
    SetSize(other.m_size);
}

template <class CharT>
BasicStringStorage<CharT>& BasicStringStorage<CharT>::operator=(BasicStringStorage&& other) noexcept {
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

template <class CharT> void BasicStringStorage<CharT>::FreeHeap() noexcept {
    m_allocator.GetCore()->Free(m_storage.heap);
}

template <class CharT> void BasicStringStorage<CharT>::Release() noexcept {
    if (!IsInline())
        m_allocator.GetCore()->Free(m_storage.heap);
    InitEmpty();
}

template <class CharT> CharT* BasicStringStorage<CharT>::AllocateBuffer(size_type capacity) {
    void* buffer = m_allocator.GetCore()->Allocate((capacity + 1) * sizeof(CharT));
    if (!buffer)
        throw std::bad_alloc();
    return static_cast<CharT*>(buffer);
}

template <class CharT> void BasicStringStorage<CharT>::AdoptBuffer(CharT* buffer, size_type capacity) noexcept {
    if (!IsInline())
        m_allocator.GetCore()->Free(m_storage.heap);
    m_storage.heap = buffer;
    m_capacity = capacity;
}

template <class CharT>
typename BasicStringStorage<CharT>::size_type BasicStringStorage<CharT>::GrownCapacity(size_type needed) const {
    if (needed > kMaxSize)
        ThrowTooLong();
    const size_type rounded = needed | kInlineCapacity;
    const size_type grown = m_capacity + m_capacity / 2;
    const size_type capacity = rounded > grown ? rounded : grown;
    return capacity < kMaxSize ? capacity : kMaxSize;
}

template <class CharT> void BasicStringStorage<CharT>::Reallocate(size_type capacity) {
    if (capacity <= kInlineCapacity) {
        if (IsInline())
            return;
        CharT* heap = m_storage.heap;
        std::memcpy(m_storage.local, heap, (m_size + 1) * sizeof(CharT));
        m_allocator.GetCore()->Free(heap);
        m_capacity = kInlineCapacity;
        return;
    }
    CharT* buffer = AllocateBuffer(capacity);
    std::memcpy(buffer, Data(), (m_size + 1) * sizeof(CharT));
    AdoptBuffer(buffer, capacity);
}

template <class CharT> void BasicStringStorage<CharT>::Assign(const CharT* text, size_type size) {
    if (size > m_capacity) {
        // A text longer than the capacity cannot lie inside this string's buffer.
        const size_type capacity = GrownCapacity(size);
        AdoptBuffer(AllocateBuffer(capacity), capacity);
    }
    if (size != 0)
        std::memmove(Data(), text, size * sizeof(CharT));
    SetSize(size);
}

template <class CharT> void BasicStringStorage<CharT>::AppendGrowing(const CharT* text, size_type size) {
    if (size > kMaxSize - m_size)
        ThrowTooLong();
    // The old buffer stays alive until the copy, so `text` may point into it.
    const size_type newSize = m_size + size;
    const size_type capacity = GrownCapacity(newSize);
    CharT* buffer = AllocateBuffer(capacity);
    std::memcpy(buffer, Data(), m_size * sizeof(CharT));
    std::memcpy(buffer + m_size, text, size * sizeof(CharT));
    AdoptBuffer(buffer, capacity);
    SetSize(newSize);
}

template <class CharT> void BasicStringStorage<CharT>::ThrowTooLong() {
    throw std::length_error(TooLongMessage(CharT()));
}

template class BasicStringStorage<char>;
template class BasicStringStorage<char16_t>;

} // namespace Vant
