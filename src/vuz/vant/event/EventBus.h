#pragma once

#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventBusTraits.h"
#include "vuz/vant/event/EventHandlerContainerPolicyGlobal.h"
#include "vuz/vant/event/EventHandlerContainerPolicyId.h"
#include "vuz/vant/event/EventHandlerStorage.h"
#include "vuz/vant/event/EventNodeAddressPolicyGlobal.h"
#include "vuz/vant/event/EventNodeAddressPolicyId.h"
#include "vuz/vant/event/EventNodeSharedImpl.h"
#include "vuz/vant/event/EventQueue.h"
#include "vuz/vant/event/EventQueueCallbackRef.h"
#include "vuz/vant/event/EventTypeDescriptor.h"
#include "vuz/vant/event/EventTypeId.h"
#include "vuz/vant/event/HandlerEntry.h"
#include "vuz/vant/event/PendingEvent.h"

namespace Vant {

// What lookups by event type id found lately, one slot per id hash, in front of a table whose
// entries live as long as the table: most lookups of a bus skip the table's hashing and probing.
// Whoever adds to the table updates the slot of the id.
template <class T> class EventTypeIdCache {
public:
    struct Slot {
        EventTypeId id = 0;
        bool known = false;
        T* value = nullptr; // null: the table has nothing for the id
    };

    Slot& SlotOf(EventTypeId id) { return m_slots[(id * 2654435769u) >> (32 - kBits)]; }

private:
    static constexpr unsigned kBits = 6;
    Slot m_slots[1u << kBits];
};

// Stands in for the lock of the buses that have none of their own.
struct EventBusNoLock {
    void lock() {}
    void unlock() {}
};

// One bus: a queue per event type, the events posted since the last update in posting order, its
// own handler storage and the ordered list of storages it delivers to (its own first). Posted events
// are delivered by the next Update, in posting order; sent events at once. Only the framework bus
// locks itself; a world's buses are serialised by their owner (WorldEventBuses).
//
// The typed operations only name the event type's id and descriptor; the work is done once for
// all event types, by the bus and by the queue and container classes of its address type.
template <class Traits> class EventBus {
public:
    using Address = typename Traits::Address;
    using QueueInterface = EventQueueInterface<Address>;
    using ContainerInterface = EventHandlerContainerInterface<Address>;
    using Storage = EventHandlerStorage<Address>;
    using Node = EventNodeSharedImpl<EventBus>;
    using LockType = std::conditional_t<Traits::kOwnLock, std::recursive_mutex, EventBusNoLock>;
    // The classes of the bus's queues and of its own handler containers, whatever the event type.
    using Queue = EventQueue<Address>;
    using Container = std::conditional_t<Traits::kAddressed, EventHandlerContainerPolicyId<EventBus, Address>,
                                         EventHandlerContainerPolicyGlobal<EventBus, Address>>;
    using QueueTable = UnorderedMap<EventTypeId, UniquePtr<QueueInterface>>;

    // The bus's own storage: one native container per subscribed event type, kept for the bus's life.
    class HandlerStorage final : public EventHandlerStorage<Address> {
    public:
        HandlerStorage();
        HandlerStorage(const HandlerStorage&) = delete;
        HandlerStorage& operator=(const HandlerStorage&) = delete;
        ~HandlerStorage();

        ContainerInterface* GetContainer(EventTypeId id) override;

        template <class E> Container& GetOrCreateContainer() {
            return GetOrCreateContainer(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>());
        }
        Container& GetOrCreateContainer(EventTypeId id, const EventTypeDescriptor& type);

        // Drops the node's handlers from every container.
        void RemoveHandlers(const EventNodeBase* key);

        std::size_t GetContainerCount() const { return m_containers.size(); }

    private:
        UnorderedMap<EventTypeId, UniquePtr<ContainerInterface>> m_containers;
        EventTypeIdCache<ContainerInterface> m_found;
    };

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // E's queue, made on first request; never null.
    template <class E> QueueInterface* GetOrCreateQueue() {
        return GetOrCreateQueue(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>());
    }
    QueueInterface* GetOrCreateQueue(EventTypeId id, const EventTypeDescriptor& type);

    // Copies count events into E's queue, all for one address; the next Update delivers them.
    template <class E> void Post(Address address, const E* events, int count) {
        PostEvents(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>(), address, events, count);
    }
    void PostEvents(EventTypeId id, const EventTypeDescriptor& type, Address address, const void* events, int count);

    // Holds a copy of the event until delay seconds of updates have passed.
    template <class E> void PostDelayed(const E& event, float delay) {
        PostDelayedEvent(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>(), &event, delay);
    }
    void PostDelayedEvent(EventTypeId id, const EventTypeDescriptor& type, const void* event, float delay);

    // Delivers the event at once to every storage of the bus, nothing queued.
    template <class E> void Send(E event) { SendEvent(EventTypeIdOf<E>(), &event); }
    void SendEvent(EventTypeId id, void* event);

    // Post and delayed post of an event known by its type id only (scripts, command buffers, saves).
    // The queue must exist already: otherwise the event is dropped with a message.
    void PostById(EventTypeId id, const void* event);
    void PostById(EventTypeId id, Address address, const void* event);
    void PostDelayedById(EventTypeId id, const void* event, float delay);
    void PostDelayedById(EventTypeId id, Address address, const void* event, float delay);

    // Releases the delayed events that are due and delivers every waiting event in posting order.
    // Events that handlers post meanwhile wait for the next update.
    void Update(float dt);

    void AddHandlerStorage(Storage* storage);
    void RemoveHandlerStorage(Storage* storage);

    // Files a member function of object under the node for events of type E.
    template <class E, class Object, class Member> bool Subscribe(Node* node, Object* object, Member member) {
        return AddHandler(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>(), node,
                          EventHandler([object, member](AnyEvent& event) { (object->*member)(AnyEventAs<E>(event)); }));
    }

    // Files a callable taking an E& under the node for events of type E.
    template <class E, class Callable> bool Subscribe(Node* node, Callable&& callable) {
        return AddHandler(EventTypeIdOf<E>(), EventTypeDescriptorOf<E>(), node,
                          AdaptEventHandler<E>(std::forward<Callable>(callable)));
    }
    // Files a handler under the node (a null node: under no key, with no address).
    bool AddHandler(EventTypeId id, const EventTypeDescriptor& type, Node* node, EventHandler handler);

    // Detaching a node: its handlers leave every container of the bus's own storage.
    void RemoveHandlers(const EventNodeBase* key);

    HandlerStorage& GetHandlerStorage() { return m_handlerStorage; }
    const QueueTable& GetQueues() const { return m_queues; }
    const Vector<PendingEvent>& GetPending() const { return m_pending; }
    const Vector<Storage*>& GetStorages() const { return m_storages; }
    // The framework bus's lock; a dummy on the others.
    LockType& GetLock() { return m_lock; }

private:
    // The queue of an id; null when there is none.
    Queue* FindQueue(EventTypeId id) {
        const auto& slot = m_foundQueues.SlotOf(id);
        return slot.known && slot.id == id ? slot.value : FindQueueInTable(id);
    }
    Queue* FindQueueInTable(EventTypeId id);
    Queue& FindOrCreateQueue(EventTypeId id, const EventTypeDescriptor& type) {
        Queue* queue = FindQueue(id);
        return queue ? *queue : CreateQueue(id, type);
    }
    Queue& CreateQueue(EventTypeId id, const EventTypeDescriptor& type);
    // Forgets the posting records of a type whose queue was cleared since they were made.
    void DropStaleRecords(EventTypeId id);
    void PushById(EventTypeId id, Address address, const void* event, const char* location);
    void PushDelayedById(EventTypeId id, Address address, const void* event, float delay, const char* location);

    QueueTable m_queues;
    Vector<PendingEvent> m_pending;
    HandlerStorage m_handlerStorage;
    Vector<Storage*> m_storages;
    LockType m_lock;
    // Kept between updates so that steady delivery does not allocate.
    Vector<PendingEvent> m_delivering;
    Vector<std::pair<EventTypeId, std::uint32_t>> m_counts;
    // While Update delivers: the next record of m_delivering. Stale records left there get
    // kStaleIndex.
    bool m_updating = false;
    std::size_t m_deliveringNext = 0;
    static constexpr std::uint32_t kStaleIndex = 0xFFFFFFFFu;
    EventTypeIdCache<Queue> m_foundQueues;
};

extern template class EventBus<SystemEventBusTraits>;
extern template class EventBus<EntityEventBusTraits>;
extern template class EventBus<ComponentEventBusTraits>;
extern template class EventBus<FrameworkEventBusTraits>;

} // namespace Vant
