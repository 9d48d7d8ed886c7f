#pragma once

#include "engine/vant/action/ActionMapper.h"

namespace Marrowlance {

// The gameplay state's mapper of the pause and debug-menu inputs. It answers to the name of its
// base, as the action context lists it.
class PauseActionMapper : public Vant::ActionMapper {
public:
    PauseActionMapper();
};

} // namespace Marrowlance
