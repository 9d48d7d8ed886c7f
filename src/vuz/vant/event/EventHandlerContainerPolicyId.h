#pragma once

#include <cstdint>

#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/event/EventBusAddress.h"
#include "vuz/vant/event/EventBusTraits.h"
#include "vuz/vant/event/EventHandlerContainerInterface.h"
#include "vuz/vant/event/EventTypeDescriptor.h"
#include "vuz/vant/event/HandlerEntry.h"
#include "vuz/vant/event/HandlerListEdits.h"

namespace Vant {

// The handlers of one event type on an addressed bus: one list per address; an event goes to the
// handlers of its own address. Queued events are copied once per event, so the handlers of one
// event share a copy and the queued record never changes. One class serves every event type.
template <class Bus, class A> class EventHandlerContainerPolicyId final : public EventHandlerContainerInterface<A> {
public:
    explicit EventHandlerContainerPolicyId(const EventTypeDescriptor& type);
    EventHandlerContainerPolicyId(const EventHandlerContainerPolicyId&) = delete;
    EventHandlerContainerPolicyId& operator=(const EventHandlerContainerPolicyId&) = delete;
    ~EventHandlerContainerPolicyId() override;

    void AddHandler(A address, const EventNodeBase* key, EventHandler handler);
    // Removes every entry of the node, from the list of the node's own address only. The key must
    // be that of a node of Bus.
    void RemoveHandler(const EventNodeBase* key) override;
    // Event-major: every handler of the first event's address runs before the second event.
    void DispatchQueueRange(EventQueueInterface<A>& queue, int first, int count) override;
    // In place, no copy; the address is looked up once.
    void Dispatch(EventTypeId id, A address, void* events, int count) override;
    void DispatchQueue(EventQueueInterface<A>& queue) override;

    // The list of an address; null when nothing was ever filed under it.
    const HandlerList* FindHandlers(A address) const;

private:
    void Call(HandlerList& list, void* event);

    const EventTypeDescriptor* m_type;
    UnorderedMap<std::uint32_t, HandlerList> m_handlers;
    HandlerListEdits m_edits;
};

extern template class EventHandlerContainerPolicyId<EventBus<EntityEventBusTraits>, Entity>;
extern template class EventHandlerContainerPolicyId<EventBus<ComponentEventBusTraits>, int>;

} // namespace Vant
