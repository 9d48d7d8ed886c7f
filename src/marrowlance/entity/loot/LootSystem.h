#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class LootSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(LootSystem)
    explicit LootSystem(std::uint64_t mapSeed);
    ~LootSystem() override;
};

} // namespace Marrowlance
