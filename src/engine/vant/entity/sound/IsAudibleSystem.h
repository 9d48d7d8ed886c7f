#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Aabb.h"

namespace Vant {

// Marks the sounds in hearing range; identity and construction until the sound definitions
// arrive. Keeps the box of the world it searches.
class IsAudibleSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(IsAudibleSystem)
    explicit IsAudibleSystem(const Math::Aabb& worldBounds);
    ~IsAudibleSystem() override;

    const Math::Aabb& GetWorldBounds() const { return m_worldBounds; }

private:
    Math::Aabb m_worldBounds;
};

} // namespace Vant
