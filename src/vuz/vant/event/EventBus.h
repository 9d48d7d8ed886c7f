#pragma once

#include <cstdint>
#include <functional>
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
#include "vuz/vant/event/EventQueueAddressPolicyGlobal.h"
#include "vuz/vant/event/EventQueueAddressPolicyId.h"
#include "vuz/vant/event/EventTypeId.h"
#include "vuz/vant/event/PendingEvent.h"

namespace Vant {

// Stands in for the lock of the buses that have none of their own.
struct EventBusNoLock {
    void lock() {}
    void unlock() {}
};

// One bus: a queue per event type, the events posted since the last update in posting order, its
// own handler storage and the ordered list of storages it delivers to (its own first). Posted events
// are delivered by the next Update, in posting order; sent events at once. Only the framework bus
// locks itself; a world's buses are serialised by their owner (WorldEventBuses).
template <class Traits> class EventBus {
public:
    using Address = typename Traits::Address;
    using QueueInterface = EventQueueInterface<Address>;
    using ContainerInterface = EventHandlerContainerInterface<Address>;
    using Storage = EventHandlerStorage<Address>;
    using Node = EventNodeSharedImpl<EventBus>;
    using LockType = std::conditional_t<Traits::kOwnLock, std::recursive_mutex, EventBusNoLock>;
    template <class E>
    using Queue = std::conditional_t<Traits::kAddressed, EventQueueAddressPolicyId<EventBus, E, Address>,
                                     EventQueueAddressPolicyGlobal<EventBus, E, Address>>;
    template <class E>
    using Container = std::conditional_t<Traits::kAddressed, EventHandlerContainerPolicyId<EventBus, E, Address>,
                                         EventHandlerContainerPolicyGlobal<EventBus, E, Address>>;
    using QueueTable = UnorderedMap<EventTypeId, UniquePtr<QueueInterface>>;

    // The bus's own storage: one native container per subscribed event type, kept for the bus's life.
    class HandlerStorage final : public EventHandlerStorage<Address> {
    public:
        HandlerStorage() = default;
        HandlerStorage(const HandlerStorage&) = delete;
        HandlerStorage& operator=(const HandlerStorage&) = delete;
        ~HandlerStorage() = default;

        ContainerInterface* GetContainer(EventTypeId id) override {
            const auto found = m_containers.find(id);
            return found == m_containers.end() ? nullptr : found->second.get();
        }

        template <class E> Container<E>& GetOrCreateContainer() {
            const EventTypeId id = EventTypeIdOf<E>();
            const auto found = m_containers.find(id);
            if (found != m_containers.end())
                return static_cast<Container<E>&>(*found->second);
            UniquePtr<ContainerInterface> created(MakeUnique<Container<E>>(GetAllocatorCore()));
            const auto inserted = m_containers.try_emplace(id, std::move(created));
            return static_cast<Container<E>&>(*inserted.first->second);
        }

        // Drops the node's handlers from every container.
        void RemoveHandlers(const EventNodeBase* key) {
            for (auto& entry : m_containers)
                entry.second->RemoveHandler(key);
        }

        std::size_t GetContainerCount() const { return m_containers.size(); }

    private:
        UnorderedMap<EventTypeId, UniquePtr<ContainerInterface>> m_containers;
    };

    EventBus();
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // E's queue, made on first request; never null.
    template <class E> QueueInterface* GetOrCreateQueue() {
        std::lock_guard<LockType> guard(m_lock);
        const EventTypeId id = EventTypeIdOf<E>();
        const auto found = m_queues.find(id);
        if (found != m_queues.end())
            return found->second.get();
        UniquePtr<QueueInterface> created(MakeUnique<Queue<E>>(GetAllocatorCore()));
        return m_queues.try_emplace(id, std::move(created)).first->second.get();
    }

    // Copies count events into E's queue, all for one address; the next Update delivers them.
    template <class E> void Post(Address address, const E* events, int count) {
        std::lock_guard<LockType> guard(m_lock);
        const EventTypeId id = EventTypeIdOf<E>();
        QueueInterface* queue = GetOrCreateQueue<E>();
        const std::uint32_t first = queue->Push(address, events, count);
        for (int i = 0; i < count; ++i)
            m_pending.push_back(PendingEvent{id, first + static_cast<std::uint32_t>(i)});
    }

    // Holds a copy of the event until delay seconds of updates have passed.
    template <class E> void PostDelayed(const E& event, float delay) {
        std::lock_guard<LockType> guard(m_lock);
        GetOrCreateQueue<E>()->PushDelayed(NoBusAddress<Address>(), &event, 1, delay);
    }

    // Delivers the event at once to every storage of the bus, nothing queued.
    template <class E> void Send(E event) {
        std::lock_guard<LockType> guard(m_lock);
        const EventTypeId id = EventTypeIdOf<E>();
        for (std::size_t i = 0; i < m_storages.size(); ++i)
            if (ContainerInterface* container = m_storages[i]->GetContainer(id))
                container->Dispatch(id, NoBusAddress<Address>(), &event, 1);
    }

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
        return Subscribe<E>(node, [object, member](E& event) { (object->*member)(event); });
    }

    // Files a callable taking an E& under the node for events of type E.
    template <class E, class Callable> bool Subscribe(Node* node, Callable&& callable) {
        std::lock_guard<LockType> guard(m_lock);
        Container<E>& container = m_handlerStorage.template GetOrCreateContainer<E>();
        std::function<void(E&)> handler(std::forward<Callable>(callable));
        const EventNodeBase* key = node ? node->GetNodeKey() : nullptr;
        if constexpr (Traits::kAddressed) {
            using AddressedNode = EventNodeAddressPolicyId<EventBus, Address>;
            const Address address = node ? static_cast<AddressedNode*>(node)->GetAddress() : NoBusAddress<Address>();
            container.AddHandler(address, key, std::move(handler));
        } else {
            container.AddHandler(key, std::move(handler));
        }
        return true;
    }

    // Detaching a node: its handlers leave every container of the bus's own storage.
    void RemoveHandlers(const EventNodeBase* key);

    HandlerStorage& GetHandlerStorage() { return m_handlerStorage; }
    const QueueTable& GetQueues() const { return m_queues; }
    const Vector<PendingEvent>& GetPending() const { return m_pending; }
    const Vector<Storage*>& GetStorages() const { return m_storages; }
    // The framework bus's lock; a dummy on the others.
    LockType& GetLock() { return m_lock; }

private:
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
};

extern template class EventBus<SystemEventBusTraits>;
extern template class EventBus<EntityEventBusTraits>;
extern template class EventBus<ComponentEventBusTraits>;
extern template class EventBus<FrameworkEventBusTraits>;

} // namespace Vant
