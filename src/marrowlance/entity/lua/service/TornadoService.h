#pragma once

#include <cstdint>

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

class TornadoSystem;

// Scripts' tornadoes, bound to the world's tornado system.
class TornadoService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(TornadoService)
    TornadoService(TornadoSystem* tornadoes, std::uint64_t seed);
    ~TornadoService() override;

    TornadoSystem* GetTornadoes() const { return m_tornadoes; }
    std::uint64_t GetSeed() const { return m_seed; }

private:
    TornadoSystem* m_tornadoes;
    std::uint64_t m_seed;
};

} // namespace Marrowlance
