#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class DestroySystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(DestroySystem)
    explicit DestroySystem(std::uint64_t mapSeed);
    ~DestroySystem() override;
};

} // namespace Marrowlance
