#include "engine/vant/entity/trigger/TriggerSystem.h"

namespace Vant {

TriggerSystem::TriggerSystem() = default;
TriggerSystem::~TriggerSystem() = default;

} // namespace Vant
