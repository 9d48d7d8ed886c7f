#pragma once

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

// Scripts' camera control.
class CameraService : public Vant::Service {
public:
    VANT_SELF_AWARE_TYPE(CameraService)
    CameraService();
    ~CameraService() override;
};

} // namespace Vant
