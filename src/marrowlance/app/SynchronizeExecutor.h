#pragma once

#include "marrowlance/app/GameplayState.h"
#include "vuz/vant/base/SharedPtr.h"

namespace Vant {
class InOrderWorldExecutor;
} // namespace Vant

namespace Marrowlance {

// The executor that brings a slot's world to its GUI and to the render scene after the logic steps:
// the GUI task of the world's gameplay-state system ("sync_gui_pause" for the given state's third
// slot, "sync_gui" for any other slot or without a state), then the "synchronize" task of its
// GraphicsSynchronizeSystem. A slot without a world, or a world lacking either system or task,
// ends the program naming what is missing: an empty task would crash the first run.
Vant::SharedPtr<Vant::InOrderWorldExecutor> CreateSynchronizeExecutor(GameplayState* state,
                                                                      GameplayState::WorldSlot& slot);

} // namespace Marrowlance
