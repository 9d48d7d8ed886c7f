#pragma once

#include <cstdint>
#include <type_traits>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/EntityEventBase.h"

namespace Vant {

// One 32-bit number per event type, the same on every bus: the hash of the plain class name for
// reflected event types, a number handed out at start-up for the others.
using EventTypeId = std::uint32_t;

// Counter of start-up ids: 1, 2, 3... in the order the static initialisers run. Never 0.
EventTypeId GenerateEventTypeId();

// Hash of the class name with its namespaces dropped: "Marrowlance::DamageEvent" and
// "DamageEvent" name one id.
constexpr EventTypeId PlainTypeNameHash(const char* name) {
    const char* plain = name;
    const char* end = name;
    for (; *end; ++end)
        if (*end == ':')
            plain = end + 1;
    while (plain != end && *plain == ' ')
        ++plain;
    return StringHash::CalcHash(UtfStringView(plain, static_cast<std::size_t>(end - plain)));
}

// Declared for every event type with VANT_EVENT_TYPE_HASH or VANT_EVENT_GENERATED_ID; an event type
// without a declaration does not compile.
template <class E> struct EventTypeIdTraits;

template <class E> EventTypeId EventTypeIdOf() {
    using Traits = EventTypeIdTraits<std::remove_cv_t<E>>;
    if constexpr (Traits::kGenerated)
        return Traits::s_id;
    else
        return Traits::kId;
}

} // namespace Vant

// Both declarations go at global scope, once per event type, next to the event class.
#define VANT_EVENT_TYPE_HASH(Type)                                                                                     \
    template <> struct Vant::EventTypeIdTraits<Type> {                                                                 \
        static constexpr bool kGenerated = false;                                                                      \
        static constexpr ::Vant::EventTypeId kId = ::Vant::PlainTypeNameHash(#Type);                                   \
    }

#define VANT_EVENT_GENERATED_ID(Type)                                                                                  \
    template <> struct Vant::EventTypeIdTraits<Type> {                                                                 \
        static constexpr bool kGenerated = true;                                                                       \
        static inline const ::Vant::EventTypeId s_id = ::Vant::GenerateEventTypeId();                                  \
    }
