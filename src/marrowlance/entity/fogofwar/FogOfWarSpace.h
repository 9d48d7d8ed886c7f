#pragma once

#include "marrowlance/entity/fogofwar/FogOfWarGrid.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Aabb2.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// A region of the map under fog: its grids, its bounds and the entity it belongs to.
struct FogOfWarSpace {
    Vant::Vector<FogOfWarGrid> grids;
    Vant::Entity ent;
    Vant::Math::Aabb2 bounds;
    Vant::Math::Vector3 origin;
    bool dirty = false;
};

} // namespace Marrowlance
