#pragma once

#include <functional>

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class PhysicsSystem;
namespace Math {
struct Sphere;
} // namespace Math

// Moves the units that navigate over the world's navigation graphs. So far it holds what the game
// gives it at set-up: the physics system it casts through, the map's box and the search that lists
// the entities inside a sphere (its avoidance asks it for the units to keep clear of).
class NavMeshMovementSystem : public System {
public:
    // Appends the entities found inside the sphere to the list, which it does not clear.
    using SphereQuery = std::function<void(Vector<Entity>& found, const Math::Sphere& sphere)>;

    VANT_SELF_AWARE_TYPE(NavMeshMovementSystem)
    // No physics, the empty box, no sphere search.
    NavMeshMovementSystem();
    NavMeshMovementSystem(PhysicsSystem* physics, const Math::Aabb& worldBox, SphereQuery sphereQuery);
    ~NavMeshMovementSystem() override;

    PhysicsSystem* GetPhysics() const { return m_physics; }
    const Math::Aabb& GetWorldBox() const { return m_worldBox; }
    bool HasSphereQuery() const { return static_cast<bool>(m_sphereQuery); }
    // Through the search given at construction; without one nothing is appended.
    void FindEntitiesInSphere(Vector<Entity>& found, const Math::Sphere& sphere) const;

private:
    PhysicsSystem* m_physics = nullptr;
    Math::Aabb m_worldBox;
    SphereQuery m_sphereQuery;
};

} // namespace Vant
