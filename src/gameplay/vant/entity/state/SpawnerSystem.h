#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class SpawnerSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(SpawnerSystem)
    ~SpawnerSystem() override;
};

} // namespace Vant
