#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Marks what the cameras see; identity and construction until the graphics side arrives. Searches
// the spatial system the world lists as "octree".
class IsVisibleSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(IsVisibleSystem)
    explicit IsVisibleSystem(System* octree);
    ~IsVisibleSystem() override;

    System* GetOctree() const { return m_octree; }

private:
    System* m_octree;
};

} // namespace Vant
