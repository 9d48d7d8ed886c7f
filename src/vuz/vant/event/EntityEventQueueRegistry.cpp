#include "vuz/vant/event/EntityEventQueueRegistry.h"

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/event/WorldEventBuses.h"

namespace Vant {
namespace {

// Constant-initialised: static registrations may run before anything else of this file. Linked by
// static initialisers on one thread; taken over under the registry's lock.
constinit EntityEventQueueRegistry::StaticRegistration* g_pendingHead = nullptr;
constinit EntityEventQueueRegistry::StaticRegistration* g_pendingTail = nullptr;

} // namespace

EntityEventQueueRegistry::StaticRegistration::StaticRegistration(const void* token, QueueFactory factory) noexcept
    : m_token(token), m_factory(factory) {
    if (g_pendingTail)
        g_pendingTail->m_next = this;
    else
        g_pendingHead = this;
    g_pendingTail = this;
}

EntityEventQueueRegistry* EntityEventQueueRegistry::GetInstance() {
    static EntityEventQueueRegistry* const instance = GetSingletonRegistry()->GetOrCreate<EntityEventQueueRegistry>();
    instance->TakeStaticRegistrations();
    return instance;
}

void EntityEventQueueRegistry::TakeStaticRegistrations() {
    std::lock_guard<std::mutex> guard(m_mutex);
    while (g_pendingHead) {
        StaticRegistration* next = g_pendingHead->m_next;
        m_factories.push_back(g_pendingHead->m_factory);
        g_pendingHead->m_next = nullptr;
        g_pendingHead = next;
    }
    g_pendingTail = nullptr;
}

const void* EntityEventQueueRegistry::Register(const void* token, QueueFactory factory) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_factories.push_back(factory);
    return token;
}

void EntityEventQueueRegistry::CreateQueues(WorldEventBuses& buses) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (QueueFactory factory : m_factories)
        factory(buses);
}

std::vector<EntityEventQueueRegistry::QueueFactory> EntityEventQueueRegistry::GetFactories() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_factories;
}

EventQueueInterface<Entity>* CreateEntityEventQueues(WorldEventBuses& buses, EventTypeId id,
                                                     const EventTypeDescriptor& type) {
    buses.GetSystemBus().GetOrCreateQueue(id, type);
    return buses.GetEntityBus().GetOrCreateQueue(id, type);
}

} // namespace Vant
