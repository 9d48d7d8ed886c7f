#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventHandlerContainerBase.h"
#include "vuz/vant/event/EventNodeAddressPolicyId.h"
#include "vuz/vant/event/EventQueueAddressPolicyId.h"
#include "vuz/vant/event/HandlerEntry.h"
#include "vuz/vant/event/HandlerListEdits.h"

namespace Vant {

// The handlers of event type E on an addressed bus: one list per address; an event goes to the
// handlers of its own address. Queued events are copied once per event, so the handlers of one
// event share a copy and the queued record never changes.
template <class Bus, class E, class A>
class EventHandlerContainerPolicyId final
    : public EventHandlerContainerBase<EventHandlerContainerPolicyId<Bus, E, A>, A> {
public:
    using Queue = EventQueueAddressPolicyId<Bus, E, A>;
    using Node = EventNodeAddressPolicyId<Bus, A>;

    void AddHandler(A address, const EventNodeBase* key, std::function<void(E&)> handler) {
        HandlerList<E>& list = m_handlers[BusAddressKey(address)];
        if (m_edits.IsDispatching())
            m_edits.DeferAdd(list, key, std::move(handler));
        else
            list.push_back(HandlerEntry<E>{key, std::move(handler), true});
    }

    // Removes every entry of the node, from the list of the node's own address only.
    void RemoveHandler(const EventNodeBase* key) override {
        if (!key)
            return;
        const A address = static_cast<const Node*>(key)->GetAddress();
        const auto found = m_handlers.find(BusAddressKey(address));
        if (found == m_handlers.end())
            return;
        if (m_edits.IsDispatching())
            m_edits.DeferRemove(found->second, key, true);
        else
            RemoveAllHandlers(found->second, key);
    }

    // Event-major: every handler of the first event's address runs before the second event.
    void DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) override {
        Queue& typed = static_cast<Queue&>(queue);
        const std::int64_t end = std::min<std::int64_t>(std::int64_t(first) + count, typed.GetEventCount());
        if (first < 0 || first >= end)
            return;
        typename HandlerListEdits<E>::DispatchScope scope(m_edits);
        for (std::int64_t i = first; i < end; ++i) {
            const auto& entry = typed.At(static_cast<std::uint32_t>(i));
            const auto found = m_handlers.find(BusAddressKey(entry.address));
            if (found == m_handlers.end() || found->second.empty())
                continue;
            E copy(entry.event);
            Call(found->second, copy);
        }
    }

    // In place, no copy; the address is looked up once.
    void Dispatch(EventTypeId, A address, void* events, int count) override {
        const auto found = m_handlers.find(BusAddressKey(address));
        if (found == m_handlers.end() || count <= 0)
            return;
        E* typed = static_cast<E*>(events);
        typename HandlerListEdits<E>::DispatchScope scope(m_edits);
        for (int i = 0; i < count; ++i)
            Call(found->second, typed[i]);
    }

    void DispatchQueue(EventQueueInterface<A>& queue) override {
        Queue& typed = static_cast<Queue&>(queue);
        for (std::uint32_t i = 0; i < typed.GetEventCount(); ++i) {
            typename Queue::Entry copy(typed.At(i));
            this->Dispatch(EventTypeIdOf<E>(), copy.address, &copy.event, 1);
        }
    }

    // The list of an address; null when nothing was ever filed under it.
    const HandlerList<E>* FindHandlers(A address) const {
        const auto found = m_handlers.find(BusAddressKey(address));
        return found == m_handlers.end() ? nullptr : &found->second;
    }

private:
    void Call(HandlerList<E>& list, E& event) {
        const std::uint32_t end = static_cast<std::uint32_t>(list.size());
        for (std::uint32_t h = 0; h < end; ++h)
            if (list[h].active)
                list[h].handler(event);
    }

    UnorderedMap<std::uint32_t, HandlerList<E>> m_handlers;
    HandlerListEdits<E> m_edits;
};

} // namespace Vant
