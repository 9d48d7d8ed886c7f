#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"

namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity and construction only; the behaviour arrives with the class's own area.
class ResourceVolumeSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(ResourceVolumeSystem)
    ResourceVolumeSystem(Vant::TerrainGridSystem* terrainGrid, std::uint64_t mapSeed);
    ~ResourceVolumeSystem() override;
};

} // namespace Marrowlance
