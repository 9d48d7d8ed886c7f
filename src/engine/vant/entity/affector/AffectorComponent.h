#pragma once

#include "engine/vant/entity/affector/Affector.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The affectors of an entity, updated in the order they were added.
struct AffectorComponent {
    // Appends an affector owned by this component with a copy of the prototype.
    Affector& AddAffector(const AffectorLambda& prototype);
    // Updates every affector, then drops, keeping the order of the rest, each one that is finished
    // and has flag bit 0 set.
    void Update(World* world, Entity e, float dt);

    Vector<Affector> affectors;
};

} // namespace Vant
