#include "engine/vant/entity/navmesh/NavMeshMovementSystem.h"

#include <utility>

namespace Vant {

NavMeshMovementSystem::NavMeshMovementSystem() = default;

NavMeshMovementSystem::NavMeshMovementSystem(PhysicsSystem* physics, const Math::Aabb& worldBox,
                                             SphereQuery sphereQuery)
    : m_physics(physics), m_worldBox(worldBox), m_sphereQuery(std::move(sphereQuery)) {}

NavMeshMovementSystem::~NavMeshMovementSystem() = default;

void NavMeshMovementSystem::FindEntitiesInSphere(Vector<Entity>& found, const Math::Sphere& sphere) const {
    if (m_sphereQuery)
        m_sphereQuery(found, sphere);
}

} // namespace Vant
