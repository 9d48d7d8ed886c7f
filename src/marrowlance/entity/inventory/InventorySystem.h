#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {
class GameplayState;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class InventorySystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(InventorySystem)
    explicit InventorySystem(GameplayState* state);
    ~InventorySystem() override;
};

} // namespace Marrowlance
