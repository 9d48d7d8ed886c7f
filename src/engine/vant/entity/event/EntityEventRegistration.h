#pragma once

// Registration of entity event records: included by registration sources only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "vuz/vant/reflection/RegistrationHelpers.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace Detail {

template <class E, class M, class C>
Field& AddEntityEventMember(Type& type, const E& sample, M C::*member, std::size_t position, std::size_t count) {
    // Read off a live record: members of a derived class have no offsetof.
    const auto offset = reinterpret_cast<const char*>(&(sample.*member)) - reinterpret_cast<const char*>(&sample);
    return AddEntityEventArg<M>(type, position, count, static_cast<std::int32_t>(offset));
}

} // namespace Detail

// Registers entity event record E: base "EntityEventBase", then its entity and the members given,
// in argument order, as positional fields. A record asked for before its registration ran is
// completed in place.
template <class E, auto... Members> void RegisterEntityEventRecord(TypeRegistry& registry) {
    constexpr std::size_t count = 1 + sizeof...(Members);
    Type* type = GetEntityEventType<E>(registry);
    const E sample{};
    Detail::AddEntityEventMember(*type, sample, &E::m_entity, 1, count);
    std::size_t position = 1;
    (Detail::AddEntityEventMember(*type, sample, Members, ++position, count), ...);
}

// The registration of record E, under E's type hash.
template <class E, auto... Members> constexpr TypeRegistrar::Entry EntityEventRecord() {
    return {TypeHashOf<E>(), &RegisterEntityEventRecord<E, Members...>};
}

// Queues at static initialisation every registration of `Table`, a constant array of
// TypeRegistrar::Entry, each under its own hash.
template <const auto& Table, class = std::make_index_sequence<std::size(Table)>> class QueuedTypeRegistrations;

template <const auto& Table, std::size_t... I> class QueuedTypeRegistrations<Table, std::index_sequence<I...>> {
public:
    QueuedTypeRegistrations() noexcept : m_queued{{Table[I].hash, Table[I].function}...} {}

private:
    StaticTypeRegistration m_queued[sizeof...(I)];
};

} // namespace Vant
