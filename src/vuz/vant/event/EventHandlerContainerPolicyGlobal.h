#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "vuz/vant/event/EventHandlerContainerBase.h"
#include "vuz/vant/event/EventQueueAddressPolicyGlobal.h"
#include "vuz/vant/event/HandlerEntry.h"
#include "vuz/vant/event/HandlerListEdits.h"

namespace Vant {

// The handlers of event type E on an unaddressed bus: one list, every event goes to every
// handler. Events are delivered in place, handler by handler.
template <class Bus, class E, class A>
class EventHandlerContainerPolicyGlobal final
    : public EventHandlerContainerBase<EventHandlerContainerPolicyGlobal<Bus, E, A>, A> {
public:
    using Queue = EventQueueAddressPolicyGlobal<Bus, E, A>;

    void AddHandler(const EventNodeBase* key, std::function<void(E&)> handler) {
        if (m_edits.IsDispatching())
            m_edits.DeferAdd(m_handlers, key, std::move(handler));
        else
            m_handlers.push_back(HandlerEntry<E>{key, std::move(handler), true});
    }

    void RemoveHandler(const EventNodeBase* key) override {
        if (m_edits.IsDispatching())
            m_edits.DeferRemove(m_handlers, key, false);
        else
            RemoveFirstHandler(m_handlers, key);
    }

    // Handler-major: the first handler gets the whole range before the second gets any. Each event
    // is looked up in the queue afresh for every call.
    void DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) override {
        if (count < 0)
            std::abort();
        Queue& typed = static_cast<Queue&>(queue);
        typename HandlerListEdits<E>::DispatchScope scope(m_edits);
        const std::uint32_t end = static_cast<std::uint32_t>(m_handlers.size());
        for (std::uint32_t h = 0; h < end; ++h)
            for (int i = 0; i < count && m_handlers[h].active; ++i)
                m_handlers[h].handler(typed.At(static_cast<std::uint32_t>(first + i)));
    }

    void Dispatch(EventTypeId, A, void* events, int count) override {
        if (count < 0 || (events == nullptr && count != 0))
            std::abort();
        E* typed = static_cast<E*>(events);
        typename HandlerListEdits<E>::DispatchScope scope(m_edits);
        const std::uint32_t end = static_cast<std::uint32_t>(m_handlers.size());
        for (std::uint32_t h = 0; h < end; ++h)
            for (int i = 0; i < count && m_handlers[h].active; ++i)
                m_handlers[h].handler(typed[i]);
    }

    void DispatchQueue(EventQueueInterface<A>& queue) override {
        Queue& typed = static_cast<Queue&>(queue);
        typename HandlerListEdits<E>::DispatchScope scope(m_edits);
        const std::uint32_t end = static_cast<std::uint32_t>(m_handlers.size());
        for (std::uint32_t h = 0; h < end; ++h) {
            const std::uint32_t events = typed.GetEventCount();
            for (std::uint32_t i = 0; i < events && m_handlers[h].active; ++i)
                m_handlers[h].handler(typed.At(i));
        }
    }

    const HandlerList<E>& GetHandlers() const { return m_handlers; }

private:
    HandlerList<E> m_handlers;
    HandlerListEdits<E> m_edits;
};

} // namespace Vant
