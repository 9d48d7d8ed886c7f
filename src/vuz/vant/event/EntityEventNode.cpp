#include "vuz/vant/event/EntityEventNode.h"

namespace Vant {

void EntityEventNode::Connect(WorldEventBuses* buses, Entity entity) {
    m_worldBuses = buses;
    SetBus(&buses->GetEntityBus());
    SetAddress(entity);
}

void EntityEventNode::Disconnect() {
    UnsubscribeAll();
    m_worldBuses = nullptr;
}

} // namespace Vant
