// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "gameplay/vant/entity/component/HealthSystem.h"
#include "gameplay/vant/entity/component/HighlightSystem.h"
#include "gameplay/vant/entity/component/TimerSystem.h"

namespace Vant {

HealthSystem::~HealthSystem() = default;
HighlightSystem::~HighlightSystem() = default;
TimerSystem::~TimerSystem() = default;

} // namespace Vant
