#include "vuz/vant/event/WorldEventBuses.h"

namespace Vant {

WorldEventBuses::WorldEventBuses() : m_entityProxy(&m_entityBus, &m_entityForwarder), m_entityForwarder(&m_entityBus) {
    m_systemBus.AddHandlerStorage(&m_entityProxy);
}

WorldEventBuses::~WorldEventBuses() = default;

void WorldEventBuses::Update(float dt) {
    m_systemBus.Update(dt);
    m_entityBus.Update(dt);
    m_componentBus.Update(dt);
}

} // namespace Vant
