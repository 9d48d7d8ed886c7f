#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' player operations. Its GUI text style arrives with the GUI database.
class PlayerService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(PlayerService)
    PlayerService();
    ~PlayerService() override;
};

} // namespace Marrowlance
