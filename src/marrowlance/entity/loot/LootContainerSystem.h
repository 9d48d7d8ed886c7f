#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class LootContainerSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(LootContainerSystem)
    explicit LootContainerSystem(std::uint64_t mapSeed);
    ~LootContainerSystem() override;
};

} // namespace Marrowlance
