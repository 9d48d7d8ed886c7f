#pragma once

namespace Vant {

// A running entity state machine. Records that keep machines copy them whole; the machine's own
// state comes with the state-machine system.
class GameplayStateMachine {};

} // namespace Vant
