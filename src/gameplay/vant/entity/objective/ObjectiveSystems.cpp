// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/objective/MoveToTargetSystem.h"
#include "gameplay/vant/entity/objective/ObjectiveSystem.h"
#include "gameplay/vant/entity/objective/RibbonSystem.h"
#include "gameplay/vant/entity/objective/RotateToTargetSystem.h"
#include "gameplay/vant/entity/objective/SimpleMoveToTargetSystem.h"
#include "gameplay/vant/entity/objective/TargetSystem.h"
#include "gameplay/vant/entity/objective/TriggerTargetFinderSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

ObjectiveSystem::~ObjectiveSystem() = default;
RibbonSystem::~RibbonSystem() = default;
RotateToTargetSystem::~RotateToTargetSystem() = default;
SimpleMoveToTargetSystem::~SimpleMoveToTargetSystem() = default;
TargetSystem::~TargetSystem() = default;
TriggerTargetFinderSystem::~TriggerTargetFinderSystem() = default;

} // namespace Vant

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Vant::MoveToTargetSystem);
VANT_INSTANTIATE_TYPE(Vant::ObjectiveSystem);
VANT_INSTANTIATE_TYPE(Vant::RibbonSystem);
VANT_INSTANTIATE_TYPE(Vant::RotateToTargetSystem);
VANT_INSTANTIATE_TYPE(Vant::SimpleMoveToTargetSystem);
VANT_INSTANTIATE_TYPE(Vant::TargetSystem);
VANT_INSTANTIATE_TYPE(Vant::TriggerTargetFinderSystem);
