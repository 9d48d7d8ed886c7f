// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/weather/TornadoSystem.h"
#include "marrowlance/entity/weather/WorldEffectSystem.h"

namespace Marrowlance {

TornadoSystem::TornadoSystem(Vant::OctreeSystem*, std::uint64_t) {}
TornadoSystem::~TornadoSystem() = default;
WorldEffectSystem::WorldEffectSystem(Vant::TeamSystem*, std::uint64_t) {}
WorldEffectSystem::~WorldEffectSystem() = default;

} // namespace Marrowlance
