#pragma once

#include "gameplay/vant/entity/lua/service/SoundService.h"

namespace Marrowlance {

// The game's sounds; keeps the engine service's name and hash, so it takes its place.
class SoundService : public Vant::SoundService {
public:
    SoundService();
    ~SoundService() override;
};

} // namespace Marrowlance
