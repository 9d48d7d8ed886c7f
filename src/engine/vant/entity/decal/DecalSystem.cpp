#include "engine/vant/entity/decal/DecalSystem.h"

namespace Vant {

DecalSystem::DecalSystem(PhysicsSystem* physics, const Math::Aabb& mapBounds)
    : m_physics(physics), m_mapBounds(mapBounds) {}
DecalSystem::~DecalSystem() = default;

} // namespace Vant
