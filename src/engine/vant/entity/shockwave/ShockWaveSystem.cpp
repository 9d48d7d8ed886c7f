#include "engine/vant/entity/shockwave/ShockWaveSystem.h"

namespace Vant {

ShockWaveSystem::ShockWaveSystem() = default;

ShockWaveSystem::~ShockWaveSystem() { m_componentNode.Disconnect(); }

} // namespace Vant
