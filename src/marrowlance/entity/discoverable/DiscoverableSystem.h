#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class DiscoverableSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(DiscoverableSystem)
    DiscoverableSystem(std::uint64_t mapSeed, bool campaignFlag);
    ~DiscoverableSystem() override;
};

} // namespace Marrowlance
