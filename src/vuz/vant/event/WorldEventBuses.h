#pragma once

#include <mutex>

#include "vuz/vant/event/EntityEventHandlerContainer.h"
#include "vuz/vant/event/EntityEventProxyStorage.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {

// A world's buses: the system bus, the entity bus (reached through the system bus: entity events
// are posted and sent there and forwarded), the component bus, and the lock that code running in
// parallel tasks of the world takes around its posts and sends. Plain posts, subscription and the
// update take no lock: the world's schedule keeps them apart.
class WorldEventBuses {
public:
    using SystemBus = EventBus<SystemEventBusTraits>;
    using EntityBus = EventBus<EntityEventBusTraits>;
    using ComponentBus = EventBus<ComponentEventBusTraits>;

    WorldEventBuses();
    ~WorldEventBuses();
    WorldEventBuses(const WorldEventBuses&) = delete;
    WorldEventBuses& operator=(const WorldEventBuses&) = delete;

    SystemBus& GetSystemBus() { return m_systemBus; }
    EntityBus& GetEntityBus() { return m_entityBus; }
    ComponentBus& GetComponentBus() { return m_componentBus; }

    // Updates the system bus, then the entity bus, then the component bus.
    void Update(float dt);

    // Posts on the system bus under the lock.
    template <class E> void PostLocked(const E& event) { PostLocked(&event, 1); }
    // Posts a batch on the system bus, taking the lock once for all of it.
    template <class E> void PostLocked(const E* events, int count) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_systemBus.Post<E>(NullBusAddress{}, events, count);
    }
    // Sends on the system bus under the lock; the handlers run with it held.
    template <class E> void SendLocked(E event) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_systemBus.Send<E>(std::move(event));
    }

    // For posters that hold the lock across a longer batch of their own.
    std::recursive_mutex& GetLock() { return m_lock; }

private:
    SystemBus m_systemBus;
    EntityBus m_entityBus;
    EntityEventProxyStorage m_entityProxy;
    EntityEventHandlerContainer m_entityForwarder;
    ComponentBus m_componentBus;
    std::recursive_mutex m_lock;
};

} // namespace Vant
