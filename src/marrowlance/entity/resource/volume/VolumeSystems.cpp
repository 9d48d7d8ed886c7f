// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"

namespace Marrowlance {

ResourceVolumeSystem::ResourceVolumeSystem(Vant::TerrainGridSystem*, std::uint64_t) {}
ResourceVolumeSystem::~ResourceVolumeSystem() = default;

} // namespace Marrowlance
