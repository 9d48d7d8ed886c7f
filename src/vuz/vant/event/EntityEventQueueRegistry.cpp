#include "vuz/vant/event/EntityEventQueueRegistry.h"

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/event/WorldEventBuses.h"

namespace Vant {
namespace {

constinit StaticList g_pendingQueueFactories;

} // namespace

EntityEventQueueRegistry::StaticRegistration::StaticRegistration(const void* token, QueueFactory factory) noexcept
    : m_token(token), m_factory(factory) {
    g_pendingQueueFactories.Append(*this);
}

EntityEventQueueRegistry* EntityEventQueueRegistry::GetInstance() {
    static EntityEventQueueRegistry* const instance = GetSingletonRegistry()->GetOrCreate<EntityEventQueueRegistry>();
    instance->TakeStaticRegistrations();
    return instance;
}

void EntityEventQueueRegistry::TakeStaticRegistrations() {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const StaticListNode* node = g_pendingQueueFactories.TakeAll(); node; node = node->GetNext())
        m_factories.push_back(static_cast<const StaticRegistration&>(*node).m_factory);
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
