// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"
#include "marrowlance/events/EnterBuildModeEvent.h"
#include "marrowlance/events/EnterFighterModeEvent.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

ResourceVolumeSystem::ResourceVolumeSystem(Vant::TerrainGridSystem*, std::uint64_t) {}
ResourceVolumeSystem::~ResourceVolumeSystem() = default;

void ResourceVolumeSystem::Init(Vant::World& world) {
    Vant::System::Init(world);
    // Only the switches matter, not what they carry.
    Subscribe<EnterBuildModeEvent>([this](EnterBuildModeEvent&) { m_buildMode = true; });
    Subscribe<EnterFighterModeEvent>([this](EnterFighterModeEvent&) { m_buildMode = false; });
}

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::ResourceVolumeSystem);
