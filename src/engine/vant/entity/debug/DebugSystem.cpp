#include "engine/vant/entity/debug/DebugSystem.h"

namespace Vant {

DebugSystem::DebugSystem() = default;
DebugSystem::~DebugSystem() = default;

} // namespace Vant
