#pragma once

#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

template <class A> class EventHandlerContainerInterface;

// A place where a bus looks up the handler container of an event type. Storages are owned
// elsewhere and never deleted through this interface.
template <class A> class EventHandlerStorage {
public:
    // The container kept for the id; null when there is none.
    virtual EventHandlerContainerInterface<A>* GetContainer(EventTypeId id) = 0;

protected:
    ~EventHandlerStorage() = default;
};

} // namespace Vant
