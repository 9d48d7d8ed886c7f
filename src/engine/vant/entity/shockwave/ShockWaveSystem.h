#pragma once

#include "engine/vant/entity/MultiEventNode.h"
#include "engine/vant/entity/System.h"

namespace Vant {

// Spreads shock waves over the world; identity and construction until the graphics side arrives.
// Listens on the world's component bus through a node of its own.
class ShockWaveSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(ShockWaveSystem)
    ShockWaveSystem();
    // Leaves the component bus before the system part goes.
    ~ShockWaveSystem() override;

    ComponentEventNode& GetComponentNode() { return m_componentNode; }

private:
    ComponentEventNode m_componentNode;
};

} // namespace Vant
