#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "marrowlance/entity/turret/TargetQuadTree.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {
class World;
namespace Math {
struct Aabb;
} // namespace Math
} // namespace Vant

namespace Marrowlance {

// Keeps the index of the entities that can be targeted: every logic step it rebuilds its quadtree
// over the map's box from the entities with a transform, a team and health. The searches of units,
// turrets, weapons and navigation read the index between rebuilds.
class TargetFinderSystem : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(TargetFinderSystem)
    // `cellLevels` levels below and with the root: 3 gives 1, 4 and 16 nodes.
    TargetFinderSystem(const Vant::Math::Aabb& mapBounds, int cellLevels);
    ~TargetFinderSystem() override;

    using Vant::System::Update;
    void Update(float dt, Vant::SystemExecutionContext& context) override;

    // Rebuilds the index from scratch, in four passes: typed entities without stealth, typed with
    // stealth, untyped with stealth, then the rest. Entities outside the map's box are left out.
    void UpdatePossibleTargets();

    const TargetQuadTree& GetIndex() const { return m_index; }

private:
    struct Candidate {
        Vant::Math::Vector3 position;
        Vant::Entity entity;
        std::uint32_t typeMask = 0;
        std::uint32_t teamMask = 0;
    };

    TargetQuadTree m_index;
    // Kept between rebuilds so that a steady scene allocates nothing.
    Vant::Vector<Candidate> m_candidates[4];
};

// The navigation's find-in-sphere for the world: the world's index searched for the world's
// "player" team, both fixed now. Without a target finder system in the world it finds nothing.
TargetSphereFinder MakeFindInSphere(Vant::World& world);

} // namespace Marrowlance
