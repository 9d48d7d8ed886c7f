#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
class TerrainGridSystem;
}

namespace Marrowlance {

// Identity, construction and the build-mode flag; the rest of the behaviour arrives with the class's
// own area.
class ResourceVolumeSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(ResourceVolumeSystem)
    ResourceVolumeSystem(Vant::TerrainGridSystem* terrainGrid, std::uint64_t mapSeed);
    ~ResourceVolumeSystem() override;

    void Init(Vant::World& world) override;

    // True between the player's switch into build mode and the next switch back to fighting.
    bool IsInBuildMode() const { return m_buildMode; }

private:
    bool m_buildMode = false;
};

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::ResourceVolumeSystem);
