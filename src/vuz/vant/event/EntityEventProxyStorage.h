#pragma once

#include "vuz/vant/event/EntityEventHandlerContainer.h"

namespace Vant {

// A storage of the system bus that answers every event type with the entity-event forwarder.
class EntityEventProxyStorage final : public EventHandlerStorage<NullBusAddress> {
public:
    EntityEventProxyStorage(EventBus<EntityEventBusTraits>* entityBus, EntityEventHandlerContainer* forwarder)
        : m_entityBus(entityBus), m_forwarder(forwarder) {}

    EventHandlerContainerInterface<NullBusAddress>* GetContainer(EventTypeId) override { return m_forwarder; }

    EventBus<EntityEventBusTraits>* GetEntityBus() const { return m_entityBus; }

private:
    EventBus<EntityEventBusTraits>* m_entityBus;
    EntityEventHandlerContainer* m_forwarder;
};

} // namespace Vant
