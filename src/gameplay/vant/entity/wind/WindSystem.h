#pragma once

#include <ctime>

#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// Blows wind over the world. Built calm, with no direction yet, and its generator seeded from the
// calendar time in whole seconds: two built in the same second draw the same sequence.
class WindSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(WindSystem)
    ~WindSystem() override;

    const Math::Vector3& GetWind() const { return m_wind; }
    const Math::Vector3& GetDirection() const { return m_direction; }
    Random& GetRandom() { return m_random; }

private:
    Math::Vector3 m_wind{0.0f, 0.0f, 0.0f};
    Math::Vector3 m_direction{-1.0f, -1.0f, -1.0f};
    Random m_random{static_cast<std::uint64_t>(std::time(nullptr))};
};

} // namespace Vant
