#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

class PhysicsSystem;

// Projects decals onto the ground; identity and construction until the graphics side arrives.
// Keeps the physics system it casts through and the box of the map.
class DecalSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(DecalSystem)
    DecalSystem(PhysicsSystem* physics, const Math::Aabb& mapBounds);
    ~DecalSystem() override;

    PhysicsSystem* GetPhysics() const { return m_physics; }
    const Math::Aabb& GetMapBounds() const { return m_mapBounds; }

private:
    PhysicsSystem* m_physics;
    Math::Aabb m_mapBounds;
};

} // namespace Vant
