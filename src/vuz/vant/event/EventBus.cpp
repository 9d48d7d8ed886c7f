#include "vuz/vant/event/EventBus.h"

#include <algorithm>

#include "vuz/vant/base/Log.h"

namespace Vant {

namespace {

constexpr const char* kMissingQueueMessage =
    "Cannot send event because event queue for this event id hasn't been created";

// Count of a type in the sorted snapshot; 0 for a type whose queue appeared after it was taken.
std::uint32_t FindCount(const Vector<std::pair<EventTypeId, std::uint32_t>>& counts, EventTypeId id) {
    const auto found =
        std::lower_bound(counts.begin(), counts.end(), id,
                         [](const std::pair<EventTypeId, std::uint32_t>& a, EventTypeId b) { return a.first < b; });
    return found != counts.end() && found->first == id ? found->second : 0;
}

} // namespace

template <class Traits> EventBus<Traits>::HandlerStorage::HandlerStorage() = default;

template <class Traits> EventBus<Traits>::HandlerStorage::~HandlerStorage() = default;

template <class Traits>
typename EventBus<Traits>::ContainerInterface* EventBus<Traits>::HandlerStorage::GetContainer(EventTypeId id) {
    auto& slot = m_found.SlotOf(id);
    if (slot.known && slot.id == id)
        return slot.value;
    const auto found = m_containers.find(id);
    slot = {id, true, found == m_containers.end() ? nullptr : found->second.get()};
    return slot.value;
}

template <class Traits>
typename EventBus<Traits>::Container&
EventBus<Traits>::HandlerStorage::GetOrCreateContainer(EventTypeId id, const EventTypeDescriptor& type) {
    // Every container of the table was made here, as a Container.
    if (ContainerInterface* found = GetContainer(id))
        return static_cast<Container&>(*found);
    UniquePtr<ContainerInterface> created(MakeUnique<Container>(GetAllocatorCore(), type));
    ContainerInterface* container = m_containers.try_emplace(id, std::move(created)).first->second.get();
    m_found.SlotOf(id) = {id, true, container};
    return static_cast<Container&>(*container);
}

template <class Traits> void EventBus<Traits>::HandlerStorage::RemoveHandlers(const EventNodeBase* key) {
    for (auto& entry : m_containers)
        entry.second->RemoveHandler(key);
}

template <class Traits> EventBus<Traits>::EventBus() { m_storages.push_back(&m_handlerStorage); }

template <class Traits> EventBus<Traits>::~EventBus() = default;

template <class Traits> typename EventBus<Traits>::Queue* EventBus<Traits>::FindQueueInTable(EventTypeId id) {
    const auto found = m_queues.find(id);
    // Every queue of the table was made by this bus, as a Queue.
    auto& slot = m_foundQueues.SlotOf(id);
    slot = {id, true, found == m_queues.end() ? nullptr : static_cast<Queue*>(found->second.get())};
    return slot.value;
}

template <class Traits>
typename EventBus<Traits>::Queue& EventBus<Traits>::CreateQueue(EventTypeId id, const EventTypeDescriptor& type) {
    UniquePtr<QueueInterface> created(MakeUnique<Queue>(GetAllocatorCore(), id, type));
    Queue* queue = static_cast<Queue*>(m_queues.try_emplace(id, std::move(created)).first->second.get());
    m_foundQueues.SlotOf(id) = {id, true, queue};
    return *queue;
}

template <class Traits>
typename EventBus<Traits>::QueueInterface* EventBus<Traits>::GetOrCreateQueue(EventTypeId id,
                                                                              const EventTypeDescriptor& type) {
    std::lock_guard<LockType> guard(m_lock);
    return &FindOrCreateQueue(id, type);
}

template <class Traits>
void EventBus<Traits>::PostEvents(EventTypeId id, const EventTypeDescriptor& type, Address address, const void* events,
                                  int count) {
    std::lock_guard<LockType> guard(m_lock);
    Queue& queue = FindOrCreateQueue(id, type);
    if (queue.TakeCleared())
        DropStaleRecords(id);
    const std::uint32_t first = queue.Push(address, events, count);
    for (int i = 0; i < count; ++i)
        m_pending.push_back(PendingEvent{id, first + static_cast<std::uint32_t>(i)});
}

template <class Traits>
void EventBus<Traits>::PostDelayedEvent(EventTypeId id, const EventTypeDescriptor& type, const void* event,
                                        float delay) {
    std::lock_guard<LockType> guard(m_lock);
    FindOrCreateQueue(id, type).PushDelayed(NoBusAddress<Address>(), event, 1, delay);
}

template <class Traits> void EventBus<Traits>::SendEvent(EventTypeId id, void* event) {
    std::lock_guard<LockType> guard(m_lock);
    for (std::size_t i = 0; i < m_storages.size(); ++i)
        if (ContainerInterface* container = m_storages[i]->GetContainer(id))
            container->Dispatch(id, NoBusAddress<Address>(), event, 1);
}

template <class Traits>
bool EventBus<Traits>::AddHandler(EventTypeId id, const EventTypeDescriptor& type, Node* node, EventHandler handler) {
    std::lock_guard<LockType> guard(m_lock);
    Container& container = m_handlerStorage.GetOrCreateContainer(id, type);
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

template <class Traits>
void EventBus<Traits>::PushById(EventTypeId id, Address address, const void* event, const char* location) {
    std::lock_guard<LockType> guard(m_lock);
    Queue* queue = FindQueue(id);
    if (!queue) {
        if (IsLoggingEnabled())
            Log(kMissingQueueMessage, location);
        return;
    }
    if (queue->TakeCleared())
        DropStaleRecords(id);
    const std::uint32_t index = queue->Push(address, event, 1);
    m_pending.push_back(PendingEvent{id, index});
}

template <class Traits>
void EventBus<Traits>::PushDelayedById(EventTypeId id, Address address, const void* event, float delay,
                                       const char* location) {
    std::lock_guard<LockType> guard(m_lock);
    Queue* queue = FindQueue(id);
    if (!queue) {
        if (IsLoggingEnabled())
            Log(kMissingQueueMessage, location);
        return;
    }
    queue->PushDelayed(address, event, 1, delay);
}

template <class Traits> void EventBus<Traits>::PostById(EventTypeId id, const void* event) {
    PushById(id, NoBusAddress<Address>(), event, "vuz/vant/event/EventBus:257");
}

template <class Traits> void EventBus<Traits>::PostById(EventTypeId id, Address address, const void* event) {
    PushById(id, address, event, "vuz/vant/event/EventBus:273");
}

template <class Traits> void EventBus<Traits>::PostDelayedById(EventTypeId id, const void* event, float delay) {
    PushDelayedById(id, NoBusAddress<Address>(), event, delay, "vuz/vant/event/EventBus:335");
}

template <class Traits>
void EventBus<Traits>::PostDelayedById(EventTypeId id, Address address, const void* event, float delay) {
    PushDelayedById(id, address, event, delay, "vuz/vant/event/EventBus:323");
}

template <class Traits> void EventBus<Traits>::DropStaleRecords(EventTypeId id) {
    // The queue was cleared since these records were made: the events they name are gone, and
    // their indices may name events posted after the clear, which have records of their own.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [id](const PendingEvent& posted) { return posted.typeId == id; }),
                    m_pending.end());
    if (!m_updating)
        return;
    for (std::size_t i = m_deliveringNext; i < m_delivering.size(); ++i)
        if (m_delivering[i].typeId == id)
            m_delivering[i].index = kStaleIndex;
    // None of the events counted for this update is left to remove.
    const auto counted =
        std::lower_bound(m_counts.begin(), m_counts.end(), id,
                         [](const std::pair<EventTypeId, std::uint32_t>& a, EventTypeId b) { return a.first < b; });
    if (counted != m_counts.end() && counted->first == id)
        counted->second = 0;
}

template <class Traits> void EventBus<Traits>::Update(float dt) {
    std::lock_guard<LockType> guard(m_lock);

    // Delayed events that are due join the posted ones; the same test then drops their entries.
    for (auto& entry : m_queues) {
        const EventTypeId id = entry.first;
        Queue& queue = static_cast<Queue&>(*entry.second);
        if (queue.TakeCleared())
            DropStaleRecords(id);
        if (queue.GetDelayedCount() == 0)
            continue;
        auto release = [this, id, &queue](const void* address, void* event, float delay) {
            if (!IsEventDelayDue(delay))
                return;
            const std::uint32_t index = queue.Push(*static_cast<const Address*>(address), event, 1);
            m_pending.push_back(PendingEvent{id, index});
        };
        const EventQueueCallbackRef callback = EventQueueCallbackRef::Of(release);
        queue.ForEachDelayed(&callback);
        queue.UpdateDelayed(dt);
    }

    if (m_pending.empty()) {
        // Nothing to deliver: what a queue holds without a posting record goes, as it would below.
        for (auto& entry : m_queues)
            if (const std::uint32_t count = entry.second->GetEventCount())
                entry.second->RemoveFront(static_cast<int>(count));
        return;
    }

    // The events delivered now are those counted here; later posts stay behind them.
    m_counts.clear();
    m_counts.reserve(m_queues.size());
    for (auto& entry : m_queues)
        m_counts.emplace_back(entry.first, entry.second->GetEventCount());
    std::sort(m_counts.begin(), m_counts.end());

    m_delivering.clear();
    m_delivering.swap(m_pending);
    m_updating = true;
    struct UpdatingScope {
        bool& updating;
        ~UpdatingScope() { updating = false; }
    } updatingScope{m_updating};

    for (m_deliveringNext = 0; m_deliveringNext < m_delivering.size(); ++m_deliveringNext) {
        const PendingEvent posted = m_delivering[m_deliveringNext];
        Queue* queue = FindQueue(posted.typeId);
        if (!queue)
            continue;
        for (std::size_t i = 0; i < m_storages.size(); ++i) {
            // A handler may have cleared the queue, also one of an earlier storage: this record and
            // the type's later ones are then stale.
            if (queue->TakeCleared())
                DropStaleRecords(posted.typeId);
            if (m_delivering[m_deliveringNext].index == kStaleIndex || posted.index >= queue->GetEventCount())
                break;
            if (ContainerInterface* container = m_storages[i]->GetContainer(posted.typeId))
                container->DispatchQueueRange(*queue, static_cast<int>(posted.index), 1);
        }
    }

    for (auto& entry : m_queues) {
        Queue& queue = static_cast<Queue&>(*entry.second);
        if (queue.TakeCleared())
            DropStaleRecords(entry.first);
        if (const std::uint32_t count = FindCount(m_counts, entry.first))
            queue.RemoveFront(static_cast<int>(std::min(count, queue.GetEventCount())));
    }
    for (PendingEvent& posted : m_pending)
        posted.index -= std::min(posted.index, FindCount(m_counts, posted.typeId));

    m_delivering.clear();
}

template <class Traits> void EventBus<Traits>::AddHandlerStorage(Storage* storage) {
    std::lock_guard<LockType> guard(m_lock);
    m_storages.push_back(storage);
}

template <class Traits> void EventBus<Traits>::RemoveHandlerStorage(Storage* storage) {
    std::lock_guard<LockType> guard(m_lock);
    const auto found = std::find(m_storages.begin(), m_storages.end(), storage);
    if (found != m_storages.end())
        m_storages.erase(found);
}

template <class Traits> void EventBus<Traits>::RemoveHandlers(const EventNodeBase* key) {
    std::lock_guard<LockType> guard(m_lock);
    m_handlerStorage.RemoveHandlers(key);
}

template class EventBus<SystemEventBusTraits>;
template class EventBus<EntityEventBusTraits>;
template class EventBus<ComponentEventBusTraits>;
template class EventBus<FrameworkEventBusTraits>;

} // namespace Vant
