#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {
class TerrainGridSystem;
class PhysicsSystem;
} // namespace Vant

namespace Marrowlance {

class BuildingSystem;

// Scripts' buildings, bound to the world's building, terrain grid and physics systems.
class BuildingService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(BuildingService)
    BuildingService(BuildingSystem* buildings, Vant::TerrainGridSystem* terrain, Vant::PhysicsSystem* physics,
                    std::uint64_t seed);
    ~BuildingService() override;

    BuildingSystem* GetBuildings() const { return m_buildings; }
    Vant::TerrainGridSystem* GetTerrain() const { return m_terrain; }
    Vant::PhysicsSystem* GetPhysics() const { return m_physics; }
    std::uint64_t GetSeed() const { return m_seed; }

private:
    BuildingSystem* m_buildings;
    Vant::TerrainGridSystem* m_terrain;
    Vant::PhysicsSystem* m_physics;
    std::uint64_t m_seed;
};

} // namespace Marrowlance
