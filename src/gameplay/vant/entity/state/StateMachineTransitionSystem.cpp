#include "gameplay/vant/entity/state/StateMachineTransitionSystem.h"

namespace Vant {

StateMachineTransitionSystem::~StateMachineTransitionSystem() = default;

} // namespace Vant
