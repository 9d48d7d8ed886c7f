#pragma once

#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

class EventNodeBase;
template <class A> class EventQueueInterface;

// The handlers of one event type on one bus, A being the bus's address type.
template <class A> class EventHandlerContainerInterface {
public:
    virtual ~EventHandlerContainerInterface() = default;

    // Drops the handlers filed under the node key.
    virtual void RemoveHandler(const EventNodeBase* key) = 0;
    // Delivers the pending events [first, first + count) of the bus's queue of the same type.
    virtual void DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) = 0;
    // Delivers count events laid out back to back, all for one address.
    virtual void Dispatch(EventTypeId id, A address, void* events, int count) = 0;
    // Delivers every pending event of the queue.
    virtual void DispatchQueue(EventQueueInterface<A>& queue) = 0;
};

} // namespace Vant
