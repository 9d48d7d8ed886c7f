#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Marrowlance {

// Scripts' HUD requests.
class GuiService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(GuiService)
    GuiService();
    ~GuiService() override;
};

} // namespace Marrowlance
