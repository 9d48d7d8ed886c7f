#pragma once

#include <mutex>
#include <vector>

#include "vuz/vant/base/StaticList.h"
#include "vuz/vant/event/EventTypeDescriptor.h"
#include "vuz/vant/event/EventTypeId.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// Only named here: the registrations of entity event types, made in every source that declares
// them, need not see the buses.
class WorldEventBuses;
template <class A> class EventQueueInterface;

// Every entity event type files one queue factory here; a world's script system runs them all on
// the world's buses, so that every entity event type has its queues before scripts post by id.
class EntityEventQueueRegistry {
public:
    // Makes the queues of one entity event type on a world's buses; returns the entity bus's queue,
    // which callers ignore.
    using QueueFactory = EventQueueInterface<Entity>* (*)(WorldEventBuses& buses);

    // A registration made by a static initialiser. It only links itself into a list: start-up must
    // not allocate, so that a host can still hand its allocators in. The registry takes the list
    // over, in registration order, when it is next asked for.
    class StaticRegistration : public StaticListNode {
    public:
        StaticRegistration(const void* token, QueueFactory factory) noexcept;

    private:
        friend class EntityEventQueueRegistry;
        const void* m_token;
        QueueFactory m_factory;
    };

    // The process-wide registry, from the singleton factory, with every static registration made so
    // far appended.
    static EntityEventQueueRegistry* GetInstance();

    // Appends the factory; returns the token, the per-type value a static initialiser keeps.
    const void* Register(const void* token, QueueFactory factory);
    // Runs every factory once on the buses, first registered first. Queues that exist are kept.
    void CreateQueues(WorldEventBuses& buses);

    std::vector<QueueFactory> GetFactories() const;

private:
    void TakeStaticRegistrations();

    mutable std::mutex m_mutex;
    std::vector<QueueFactory> m_factories;
};

// The queues of an entity event type: on the system bus, where entity events are posted, and
// addressed on the entity bus. Returns the entity bus's queue.
EventQueueInterface<Entity>* CreateEntityEventQueues(WorldEventBuses& buses, EventTypeId id,
                                                     const EventTypeDescriptor& type);

// The queue factory of entity event type E.
template <class E> EventQueueInterface<Entity>* CreateEntityEventQueues(WorldEventBuses& buses) {
    return CreateEntityEventQueues(buses, EventTypeIdOf<E>(), EventTypeDescriptorOf<E>());
}

// Specialised once per entity event type by VANT_REGISTER_ENTITY_EVENT_QUEUES.
template <class E> struct EntityEventQueueRegistration;

} // namespace Vant

// At global scope, once per entity event type, next to its VANT_EVENT_TYPE_HASH; a header will do:
// the registration is one per program whatever includes it.
#define VANT_REGISTER_ENTITY_EVENT_QUEUES(Type)                                                                        \
    template <> struct Vant::EntityEventQueueRegistration<Type> {                                                      \
        static inline char s_token = 0;                                                                                \
        static inline const ::Vant::EntityEventQueueRegistry::StaticRegistration s_registration{                       \
            &s_token, &::Vant::CreateEntityEventQueues<Type>};                                                         \
    }
