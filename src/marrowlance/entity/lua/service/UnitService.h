#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/Service.h"
#include "vuz/vant/math/Random.h"

namespace Marrowlance {

// Scripts' units.
class UnitService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(UnitService)
    explicit UnitService(std::uint64_t seed);
    ~UnitService() override;

    // Seeded with the map's seed.
    const Vant::Random& GetRandom() const { return m_random; }

private:
    Vant::Random m_random;
};

} // namespace Marrowlance
