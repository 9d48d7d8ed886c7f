#include "vuz/vant/event/EventHandlerContainerPolicyGlobal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "vuz/vant/event/EventQueue.h"

namespace Vant {

template <class Bus, class A>
EventHandlerContainerPolicyGlobal<Bus, A>::EventHandlerContainerPolicyGlobal(const EventTypeDescriptor& type)
    : m_type(&type) {}

template <class Bus, class A> EventHandlerContainerPolicyGlobal<Bus, A>::~EventHandlerContainerPolicyGlobal() = default;

template <class Bus, class A>
void EventHandlerContainerPolicyGlobal<Bus, A>::AddHandler(const EventNodeBase* key, EventHandler handler) {
    if (m_edits.IsDispatching())
        m_edits.DeferAdd(m_handlers, key, std::move(handler));
    else
        m_handlers.push_back(HandlerEntry{key, std::move(handler), true});
}

template <class Bus, class A> void EventHandlerContainerPolicyGlobal<Bus, A>::RemoveHandler(const EventNodeBase* key) {
    // Every entry of the node goes: a node subscribed twice must not leave a handler behind it.
    // Entries filed under no node are never removed by a detach.
    if (!key)
        return;
    if (m_edits.IsDispatching())
        m_edits.DeferRemove(m_handlers, key, true);
    else
        RemoveAllHandlers(m_handlers, key);
}

template <class Bus, class A>
void EventHandlerContainerPolicyGlobal<Bus, A>::DispatchQueueRange(EventQueueInterface<A>& queue, int first,
                                                                   int count) {
    if (count < 0)
        std::abort();
    EventQueue<A>& typed = static_cast<EventQueue<A>&>(queue);
    // Cut at the queue's end, so that a record whose event is gone delivers nothing.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(first) + count, typed.GetEventCount());
    if (first < 0 || first >= last)
        return;
    HandlerListEdits::DispatchScope scope(m_edits);
    // The list stays where it is until the dispatch is over: changes to it wait until then.
    HandlerEntry* const handlers = m_handlers.data();
    const std::size_t end = m_handlers.size();
    const std::uint32_t clears = typed.GetClearCount();
    for (std::size_t h = 0; h < end; ++h)
        for (std::int64_t i = first; i < last && handlers[h].active; ++i) {
            // A handler that clears the queue destroys the events still to be delivered.
            if (typed.GetClearCount() != clears)
                return;
            handlers[h].handler(AsAnyEvent(typed.GetEvent(static_cast<std::uint32_t>(i))));
        }
}

template <class Bus, class A>
void EventHandlerContainerPolicyGlobal<Bus, A>::Dispatch(EventTypeId, A, void* events, int count) {
    if (count < 0 || (events == nullptr && count != 0))
        std::abort();
    unsigned char* bytes = static_cast<unsigned char*>(events);
    const std::size_t size = m_type->size;
    HandlerListEdits::DispatchScope scope(m_edits);
    HandlerEntry* const handlers = m_handlers.data();
    const std::size_t end = m_handlers.size();
    for (std::size_t h = 0; h < end; ++h)
        for (int i = 0; i < count && handlers[h].active; ++i)
            handlers[h].handler(AsAnyEvent(bytes + static_cast<std::size_t>(i) * size));
}

template <class Bus, class A>
void EventHandlerContainerPolicyGlobal<Bus, A>::DispatchQueue(EventQueueInterface<A>& queue) {
    EventQueue<A>& typed = static_cast<EventQueue<A>&>(queue);
    HandlerListEdits::DispatchScope scope(m_edits);
    HandlerEntry* const handlers = m_handlers.data();
    const std::size_t end = m_handlers.size();
    const std::uint32_t clears = typed.GetClearCount();
    for (std::size_t h = 0; h < end; ++h) {
        const std::uint32_t events = typed.GetEventCount();
        for (std::uint32_t i = 0; i < events && handlers[h].active; ++i) {
            if (typed.GetClearCount() != clears)
                return;
            handlers[h].handler(AsAnyEvent(typed.GetEvent(i)));
        }
    }
}

template class EventHandlerContainerPolicyGlobal<EventBus<SystemEventBusTraits>, NullBusAddress>;
template class EventHandlerContainerPolicyGlobal<EventBus<FrameworkEventBusTraits>, FrameworkNullBusAddress>;

} // namespace Vant
