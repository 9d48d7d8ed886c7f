#pragma once

#include "vuz/vant/event/EventBusTraits.h"
#include "vuz/vant/event/EventHandlerContainerInterface.h"
#include "vuz/vant/event/EventTypeDescriptor.h"
#include "vuz/vant/event/HandlerEntry.h"
#include "vuz/vant/event/HandlerListEdits.h"

namespace Vant {

// The handlers of one event type on an unaddressed bus: one list, every event goes to every
// handler. Events are delivered in place, handler by handler. One class serves every event type.
template <class Bus, class A> class EventHandlerContainerPolicyGlobal final : public EventHandlerContainerInterface<A> {
public:
    explicit EventHandlerContainerPolicyGlobal(const EventTypeDescriptor& type);
    EventHandlerContainerPolicyGlobal(const EventHandlerContainerPolicyGlobal&) = delete;
    EventHandlerContainerPolicyGlobal& operator=(const EventHandlerContainerPolicyGlobal&) = delete;
    ~EventHandlerContainerPolicyGlobal() override;

    void AddHandler(const EventNodeBase* key, EventHandler handler);
    void RemoveHandler(const EventNodeBase* key) override;
    // Handler-major: the first handler gets the whole range before the second gets any. Each event
    // is looked up in the queue afresh for every call.
    void DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) override;
    void Dispatch(EventTypeId id, A address, void* events, int count) override;
    void DispatchQueue(EventQueueInterface<A>& queue) override;

    const HandlerList& GetHandlers() const { return m_handlers; }

private:
    const EventTypeDescriptor* m_type;
    HandlerList m_handlers;
    HandlerListEdits m_edits;
};

extern template class EventHandlerContainerPolicyGlobal<EventBus<SystemEventBusTraits>, NullBusAddress>;
extern template class EventHandlerContainerPolicyGlobal<EventBus<FrameworkEventBusTraits>, FrameworkNullBusAddress>;

} // namespace Vant
