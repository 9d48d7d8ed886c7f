#pragma once

#include "vuz/vant/event/WorldEventBuses.h"

namespace Vant {

// A node on a world's system bus that also knows the world's buses, to post and send through
// their lock: the node part of every system, component manager and HUD element.
class WorldEventNode : public EventNodeAddressPolicyGlobal<EventBus<SystemEventBusTraits>, NullBusAddress> {
public:
    WorldEventNode() = default;
    // A copy starts detached but keeps the buses it may be attached to again.
    WorldEventNode(const WorldEventNode& other)
        : EventNodeAddressPolicyGlobal(other), m_worldBuses(other.m_worldBuses) {}

    // Attaches the node to the world's system bus; the node must be detached.
    static void AttachToBus(WorldEventBuses* buses, WorldEventNode* node);

    // Posts or sends on the system bus under the buses' lock; nothing while the node knows no buses.
    template <class E> void PostEvent(const E& event) {
        if (m_worldBuses)
            m_worldBuses->PostLocked(event);
    }
    template <class E> void SendEvent(E event) {
        if (m_worldBuses)
            m_worldBuses->SendLocked(std::move(event));
    }

    WorldEventBuses* GetWorldBuses() const { return m_worldBuses; }

private:
    WorldEventBuses* m_worldBuses = nullptr;
};

} // namespace Vant
