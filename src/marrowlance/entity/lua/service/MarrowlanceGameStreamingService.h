#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/Service.h"
#include "vuz/vant/math/Random.h"

namespace Marrowlance {

// The game's stream votes, with a generator of the map's seed.
class MarrowlanceGameStreamingService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(MarrowlanceGameStreamingService)
    explicit MarrowlanceGameStreamingService(std::uint64_t seed);
    ~MarrowlanceGameStreamingService() override;

    // Seeded with the map's seed.
    const Vant::Random& GetRandom() const { return m_random; }

private:
    Vant::Random m_random;
};

} // namespace Marrowlance
