#pragma once

#include "vuz/vant/event/WorldEventBuses.h"

namespace Vant {

// A node on a world's entity bus, following one entity: its handlers get the entity events of that
// entity that are posted or sent on the world's system bus.
class EntityEventNode : public EventNodeAddressPolicyId<EventBus<EntityEventBusTraits>, Entity> {
public:
    EntityEventNode() = default;
    EntityEventNode(const EntityEventNode& other) : EventNodeAddressPolicyId(other), m_worldBuses(other.m_worldBuses) {}

    // Attaches the node to the buses' entity bus for the entity; the node must be detached.
    void Connect(WorldEventBuses* buses, Entity entity);
    // Detaches the node and forgets the buses; the entity stays.
    void Disconnect();

    WorldEventBuses* GetWorldBuses() const { return m_worldBuses; }

private:
    WorldEventBuses* m_worldBuses = nullptr;
};

} // namespace Vant
