#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/Service.h"
#include "vuz/vant/math/Random.h"

namespace Marrowlance {

// Scripts' meteor showers.
class MeteorService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(MeteorService)
    explicit MeteorService(std::uint64_t seed);
    ~MeteorService() override;

    // Seeded with the map's seed.
    const Vant::Random& GetRandom() const { return m_random; }

private:
    Vant::Random m_random;
};

} // namespace Marrowlance
