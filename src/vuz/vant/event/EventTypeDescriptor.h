#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

// What queues and handler containers need to know of an event type. Their code is written once
// against this and shared by every event type; each type contributes only its constant descriptor.
struct EventTypeDescriptor {
    std::size_t size;
    std::size_t alignment;
    // Copy-constructs the event at `from` into raw memory at `to`; null when copying the bytes will do.
    void (*copyConstruct)(void* to, const void* from);
    // Destroys the event at `object`; null when there is nothing to do.
    void (*destroy)(void* object);
    EventTypeId (*typeId)();
};

namespace Detail {

template <class E> void CopyConstructEvent(void* to, const void* from) { ::new (to) E(*static_cast<const E*>(from)); }
template <class E> void DestroyEvent(void* object) { static_cast<E*>(object)->~E(); }

template <class E> constexpr EventTypeDescriptor MakeEventTypeDescriptor() {
    static_assert(alignof(E) <= 16, "engine allocators align to 16 bytes");
    EventTypeDescriptor descriptor{sizeof(E), alignof(E), nullptr, nullptr, &EventTypeIdOf<E>};
    if constexpr (!std::is_trivially_copyable_v<E>)
        descriptor.copyConstruct = &CopyConstructEvent<E>;
    if constexpr (!std::is_trivially_destructible_v<E>)
        descriptor.destroy = &DestroyEvent<E>;
    return descriptor;
}

template <class E> inline constexpr EventTypeDescriptor kEventTypeDescriptor = MakeEventTypeDescriptor<E>();

} // namespace Detail

template <class E> constexpr const EventTypeDescriptor& EventTypeDescriptorOf() {
    return Detail::kEventTypeDescriptor<std::remove_cv_t<E>>;
}

namespace Detail {

// Copies bytes whose count is known only at run time; small counts, the common case for events
// copied byte by byte, without a library call.
inline void CopyEventBytes(void* to, const void* from, std::size_t size) {
    unsigned char* out = static_cast<unsigned char*>(to);
    const unsigned char* in = static_cast<const unsigned char*>(from);
    if (size >= 8 && size <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
        std::memcpy(out, in, size);
    }
}

} // namespace Detail

// Copies and destroys events of a described type.
inline void CopyConstructEvent(const EventTypeDescriptor& type, void* to, const void* from) {
    if (type.copyConstruct)
        type.copyConstruct(to, from);
    else
        Detail::CopyEventBytes(to, from, type.size);
}

inline void DestroyEvent(const EventTypeDescriptor& type, void* object) {
    if (type.destroy)
        type.destroy(object);
}

} // namespace Vant
