// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "engine/vant/entity/physics/CharacterControllerSystem.h"
#include "engine/vant/entity/physics/VibrateSystem.h"

namespace Vant {

// Its own members need no release.
CharacterControllerSystem::CharacterControllerSystem() = default;
CharacterControllerSystem::~CharacterControllerSystem() = default;
VibrateSystem::VibrateSystem() = default;
VibrateSystem::~VibrateSystem() = default;

} // namespace Vant
