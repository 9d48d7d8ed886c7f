// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/objective/ObjectiveSystem.h"
#include "gameplay/vant/entity/objective/RibbonSystem.h"
#include "gameplay/vant/entity/objective/RotateToTargetSystem.h"
#include "gameplay/vant/entity/objective/SimpleMoveToTargetSystem.h"
#include "gameplay/vant/entity/objective/TargetSystem.h"
#include "gameplay/vant/entity/objective/TriggerTargetFinderSystem.h"

namespace Vant {

ObjectiveSystem::~ObjectiveSystem() = default;
RibbonSystem::~RibbonSystem() = default;
RotateToTargetSystem::~RotateToTargetSystem() = default;
SimpleMoveToTargetSystem::~SimpleMoveToTargetSystem() = default;
TargetSystem::~TargetSystem() = default;
TriggerTargetFinderSystem::~TriggerTargetFinderSystem() = default;

} // namespace Vant
