#pragma once

#include "vuz/vant/event/EventBus.h"

namespace Vant {

// The system bus's door to the entity bus: every entity event delivered or sent on the system bus
// is handed to the entity bus's storages, addressed to the entity in the event's first field.
// Holds no handler.
class EntityEventHandlerContainer final : public EventHandlerContainerInterface<NullBusAddress> {
public:
    using EntityBus = EventBus<EntityEventBusTraits>;

    explicit EntityEventHandlerContainer(EntityBus* entityBus) : m_entityBus(entityBus) {}

    void RemoveHandler(const EventNodeBase* key) override;
    // Forwards the range when the queue's type is an entity event type.
    void DispatchQueueRange(EventQueueInterface<NullBusAddress>& queue, int first, int count) override;
    // Forwards count events of an entity event type, stepping by the type's size.
    void Dispatch(EventTypeId id, NullBusAddress address, void* events, int count) override;
    // Forwards every pending event; the entity bus's storages decide what they take.
    void DispatchQueue(EventQueueInterface<NullBusAddress>& queue) override;

private:
    void Forward(EventTypeId id, void* event);
    void ForwardRange(EventQueueInterface<NullBusAddress>& queue, int first, int count);

    EntityBus* m_entityBus;
};

} // namespace Vant
