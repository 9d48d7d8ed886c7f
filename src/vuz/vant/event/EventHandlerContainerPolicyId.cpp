#include "vuz/vant/event/EventHandlerContainerPolicyId.h"

#include <algorithm>
#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/event/EventNodeAddressPolicyId.h"
#include "vuz/vant/event/EventQueue.h"

namespace Vant {
namespace {

// Memory for the copies that the handlers of one queued event share: inside for small events,
// from the allocator (once per dispatch) for the others.
class EventCopyMemory {
public:
    explicit EventCopyMemory(const EventTypeDescriptor& type) : m_size(type.size) {}
    EventCopyMemory(const EventCopyMemory&) = delete;
    EventCopyMemory& operator=(const EventCopyMemory&) = delete;
    ~EventCopyMemory() {
        if (m_memory && m_memory != m_inside)
            GetAllocatorCore()->Free(m_memory);
    }

    void* Get() {
        if (!m_memory) {
            m_memory = m_size <= sizeof(m_inside) ? m_inside : GetAllocatorCore()->Allocate(m_size);
            if (!m_memory)
                throw std::bad_alloc();
        }
        return m_memory;
    }

private:
    std::size_t m_size;
    void* m_memory = nullptr;
    alignas(16) unsigned char m_inside[256];
};

// Destroys a copy when the handlers are done with it, also when one throws.
struct EventCopy {
    EventCopy(const EventTypeDescriptor& type, void* memory, const void* from) : type(type), object(memory) {
        CopyConstructEvent(type, memory, from);
    }
    EventCopy(const EventCopy&) = delete;
    EventCopy& operator=(const EventCopy&) = delete;
    ~EventCopy() { DestroyEvent(type, object); }

    const EventTypeDescriptor& type;
    void* object;
};

} // namespace

template <class Bus, class A>
EventHandlerContainerPolicyId<Bus, A>::EventHandlerContainerPolicyId(const EventTypeDescriptor& type) : m_type(&type) {}

template <class Bus, class A> EventHandlerContainerPolicyId<Bus, A>::~EventHandlerContainerPolicyId() = default;

template <class Bus, class A>
void EventHandlerContainerPolicyId<Bus, A>::AddHandler(A address, const EventNodeBase* key, EventHandler handler) {
    HandlerList& list = m_handlers[BusAddressKey(address)];
    if (m_edits.IsDispatching())
        m_edits.DeferAdd(list, key, std::move(handler));
    else
        list.push_back(HandlerEntry{key, std::move(handler), true});
}

template <class Bus, class A> void EventHandlerContainerPolicyId<Bus, A>::RemoveHandler(const EventNodeBase* key) {
    if (!key)
        return;
    const A address = static_cast<const EventNodeAddressPolicyId<Bus, A>*>(key)->GetAddress();
    const auto found = m_handlers.find(BusAddressKey(address));
    if (found == m_handlers.end())
        return;
    if (m_edits.IsDispatching())
        m_edits.DeferRemove(found->second, key, true);
    else
        RemoveAllHandlers(found->second, key);
}

template <class Bus, class A>
void EventHandlerContainerPolicyId<Bus, A>::DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) {
    EventQueue<A>& typed = static_cast<EventQueue<A>&>(queue);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t(first) + count, typed.GetEventCount());
    if (first < 0 || first >= end)
        return;
    HandlerListEdits::DispatchScope scope(m_edits);
    EventCopyMemory memory(*m_type);
    const std::uint32_t clears = typed.GetClearCount();
    for (std::int64_t i = first; i < end; ++i) {
        // A handler that clears the queue destroys the events still to be delivered.
        if (typed.GetClearCount() != clears)
            return;
        const std::uint32_t index = static_cast<std::uint32_t>(i);
        const auto found = m_handlers.find(BusAddressKey(typed.GetAddress(index)));
        if (found == m_handlers.end() || found->second.empty())
            continue;
        EventCopy copy(*m_type, memory.Get(), typed.GetEvent(index));
        Call(found->second, copy.object);
    }
}

template <class Bus, class A>
void EventHandlerContainerPolicyId<Bus, A>::Dispatch(EventTypeId, A address, void* events, int count) {
    const auto found = m_handlers.find(BusAddressKey(address));
    if (found == m_handlers.end() || count <= 0)
        return;
    // Lists keep their place when the map grows; iterators do not.
    HandlerList& list = found->second;
    unsigned char* bytes = static_cast<unsigned char*>(events);
    HandlerListEdits::DispatchScope scope(m_edits);
    for (int i = 0; i < count; ++i)
        Call(list, bytes + static_cast<std::size_t>(i) * m_type->size);
}

template <class Bus, class A> void EventHandlerContainerPolicyId<Bus, A>::DispatchQueue(EventQueueInterface<A>& queue) {
    EventQueue<A>& typed = static_cast<EventQueue<A>&>(queue);
    EventCopyMemory memory(*m_type);
    for (std::uint32_t i = 0; i < typed.GetEventCount(); ++i) {
        const A address = typed.GetAddress(i);
        EventCopy copy(*m_type, memory.Get(), typed.GetEvent(i));
        Dispatch(typed.GetEventTypeId(), address, copy.object, 1);
    }
}

template <class Bus, class A> const HandlerList* EventHandlerContainerPolicyId<Bus, A>::FindHandlers(A address) const {
    const auto found = m_handlers.find(BusAddressKey(address));
    return found == m_handlers.end() ? nullptr : &found->second;
}

template <class Bus, class A> void EventHandlerContainerPolicyId<Bus, A>::Call(HandlerList& list, void* event) {
    // The list stays where it is until the dispatch is over: changes to it wait until then.
    HandlerEntry* const handlers = list.data();
    const std::size_t end = list.size();
    for (std::size_t h = 0; h < end; ++h)
        if (handlers[h].active)
            handlers[h].handler(AsAnyEvent(event));
}

template class EventHandlerContainerPolicyId<EventBus<EntityEventBusTraits>, Entity>;
template class EventHandlerContainerPolicyId<EventBus<ComponentEventBusTraits>, int>;

} // namespace Vant
