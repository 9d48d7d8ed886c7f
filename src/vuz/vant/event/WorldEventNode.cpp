#include "vuz/vant/event/WorldEventNode.h"

namespace Vant {

void WorldEventNode::AttachToBus(WorldEventBuses* buses, WorldEventNode* node) {
    node->SetBus(&buses->GetSystemBus());
    node->m_worldBuses = buses;
}

} // namespace Vant
