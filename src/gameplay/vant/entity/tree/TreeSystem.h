#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

// Identity and construction only; the behaviour arrives with the class's own area.
class TreeSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(TreeSystem)
    explicit TreeSystem(std::uint64_t mapSeed);
    // Seeded with the calendar time in whole seconds.
    TreeSystem();
    ~TreeSystem() override;
};

} // namespace Vant

VANT_EXTERN_TYPE(Vant::TreeSystem);
