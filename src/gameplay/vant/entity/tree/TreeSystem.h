#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class TreeSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TreeSystem)
    explicit TreeSystem(std::uint64_t mapSeed);
    ~TreeSystem() override;
};

} // namespace Vant
