#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {
class OctreeSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class TornadoSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TornadoSystem)
    TornadoSystem(Vant::OctreeSystem* octree, std::uint64_t mapSeed);
    ~TornadoSystem() override;
};

} // namespace Marrowlance
