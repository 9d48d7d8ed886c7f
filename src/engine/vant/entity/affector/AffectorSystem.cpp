#include "engine/vant/entity/affector/AffectorSystem.h"

#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldQuery.h"
#include "engine/vant/entity/affector/AffectorComponent.h"

namespace Vant {

AffectorSystem::AffectorSystem() = default;
AffectorSystem::~AffectorSystem() = default;

void AffectorSystem::Update(float dt) {
    World& world = *m_world;
    // A world without the type has nothing to affect.
    if (!world.GetEcs().FindComponentManager(TypeHashOf<AffectorComponent>()))
        return;
    world.ForEach<AffectorComponent>(
        [&world, dt](Entity e, AffectorComponent& affectors) { affectors.Update(&world, e, dt); });
}

} // namespace Vant
