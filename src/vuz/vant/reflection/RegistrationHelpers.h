#pragma once

// Helpers of registration functions: entity events, enumeration entry names from data files,
// dynamic type lookup of self-aware objects, event observers and resource handles.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "vuz/vant/reflection/EntityEventBase.h"
#include "vuz/vant/reflection/NamedValue.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

using NamedValueList = std::vector<NamedValue, StlAllocatorProxy<NamedValue>>;

// The record of an entity event with its base set.
template <class E> Type* GetEntityEventType(TypeRegistry& registry) {
    static_assert(std::is_base_of_v<EntityEventBase, E>);
    Type* type = registry.GetType<E>();
    type->AddBase<EntityEventBase>();
    return type;
}

// Adds argument `position` (1-based) of `count`, named by position.
template <class M> Field& AddEntityEventArg(Type& type, std::size_t position, std::size_t count, std::int32_t offset) {
    return type.AddField<M>(GetEntityEventArgName(position, count), offset);
}

// Replaces the entry names of enumeration X with the names data files use. An empty list keeps
// the built-in entries. The list is consumed.
template <class X> bool RegisterEnumEntries(TypeRegistry& registry, NamedValueList entries) {
    static_assert(std::is_enum_v<X>);
    Type* type = registry.GetType<X>();
    if (!entries.empty())
        type->GetEnumInfo().SetValues(entries.data(), entries.size());
    return true;
}
template <class X> bool RegisterEnumEntries(NamedValueList entries) {
    return RegisterEnumEntries<X>(*TypeRegistry::GetInstance(), std::move(entries));
}

// The record of the object's dynamic type: the static record of S when no record on its base
// chain is self-aware, else the record filed under the hash the object reports (null when none
// is filed).
template <class S> Type* FindDynamicType(const S& object, TypeRegistry& registry) {
    Type* type = registry.GetType<S>();
    bool selfAware = false;
    for (const Type* t = type; t && !selfAware; t = t->GetBase())
        selfAware = t->HasFlags(TypeFlags::SelfAware);
    if (!selfAware)
        return type;
    if constexpr (std::is_base_of_v<SelfAwareType, S>)
        return registry.FindType(static_cast<const SelfAwareType&>(object).GetTypeHash());
    else
        return type;
}
template <class S> Type* FindDynamicType(const S& object) {
    return FindDynamicType(object, *TypeRegistry::GetInstance());
}

// The record of an event observer (EventObserver<E...>) with its one field "events", the queue of
// collected events, which must be the observer's only member.
template <class Observer> Type* RegisterEventObserverType(TypeRegistry& registry) {
    using Events = std::remove_cvref_t<decltype(std::declval<const Observer&>().GetEvents())>;
    static_assert(sizeof(Observer) == sizeof(Events), "the collected events are the observer's only member");
    Type* type = registry.GetType<Observer>();
    type->AddField<Events>("events", 0);
    return type;
}

// The record of a resource handle type, which files write as the resource's name: a single value
// serialized by `serializer`.
template <class Handle> Type* RegisterResourceHandleType(TypeRegistry& registry, TypeSerializeFn serializer) {
    Type* type = registry.GetType<Handle>();
    type->AddFlags(TypeFlags::SingleValue);
    type->SetCustomSerializer(serializer);
    return type;
}

} // namespace Vant
