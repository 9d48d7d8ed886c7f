#include "gameplay/vant/entity/objective/MoveToTargetSystem.h"

namespace Vant {

MoveToTargetSystem::MoveToTargetSystem() = default;
MoveToTargetSystem::~MoveToTargetSystem() = default;

} // namespace Vant
