#pragma once

#include <utility>

#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/Variant.h"

namespace Vant {

// Collects events of several types, in arrival order, for its owner to handle in its own update.
// Filled by handlers subscribed through a node that detaches no later than the observer goes.
template <class... Events> class EventObserver {
public:
    using Value = Variant<Events...>;

    // Subscribes an appender for each event type through the node.
    template <class Node> void SubscribeThrough(Node& node) {
        (node.template Subscribe<Events>(Appender<Events>()), ...);
    }

    // The callable that appends a copy of an event of type E.
    template <class E> auto Appender() {
        return [this](E& event) { m_events.emplace_back(Value(event)); };
    }

    // Calls the visitor with each collected event, oldest first, then empties the observer. Events
    // that arrive meanwhile are dropped with the rest.
    template <class Visitor> void Drain(Visitor&& visitor) {
        Deque<Value> taken(m_events);
        for (Value& value : taken)
            (VisitIf<Events>(value, visitor), ...);
        m_events.clear();
    }

    std::size_t GetCount() const { return m_events.size(); }
    const Deque<Value>& GetEvents() const { return m_events; }

private:
    template <class E, class Visitor> static void VisitIf(Value& value, Visitor& visitor) {
        if (E* event = value.template GetIf<E>())
            visitor(*event);
    }

    Deque<Value> m_events;
};

} // namespace Vant
