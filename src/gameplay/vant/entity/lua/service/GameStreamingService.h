#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

class GameStreamingSystem;

// Scripts' stream votes, bound to the world's streaming system.
class GameStreamingService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(GameStreamingService)
    explicit GameStreamingService(GameStreamingSystem* streaming);
    ~GameStreamingService() override;

    GameStreamingSystem* GetStreaming() const { return m_streaming; }

private:
    GameStreamingSystem* m_streaming;
};

} // namespace Vant
