#include "engine/vant/entity/effect/DissolveSystem.h"

namespace Vant {

DissolveSystem::DissolveSystem() = default;
DissolveSystem::~DissolveSystem() = default;

} // namespace Vant
