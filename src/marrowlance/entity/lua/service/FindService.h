#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/FindService.h"
#include "vuz/vant/math/Random.h"

namespace Marrowlance {

// The game's searches; keeps the engine service's name and hash, so it takes its place.
class FindService : public Vant::FindService {
public:
    explicit FindService(std::uint64_t seed);
    ~FindService() override;

    // Seeded with the map's seed.
    const Vant::Random& GetRandom() const { return m_random; }

private:
    Vant::Random m_random;
};

} // namespace Marrowlance
