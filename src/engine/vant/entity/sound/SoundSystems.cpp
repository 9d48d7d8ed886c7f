// Out-of-line parts of this directory's systems that have no source of their own yet.

#include "engine/vant/entity/sound/IsAudibleSystem.h"
#include "engine/vant/entity/sound/SoundSystem.h"

namespace Vant {

IsAudibleSystem::IsAudibleSystem(const Math::Aabb& worldBounds) : m_worldBounds(worldBounds) {}
IsAudibleSystem::~IsAudibleSystem() = default;
SoundSystem::SoundSystem(const Math::Aabb& worldBounds) : m_worldBounds(worldBounds) {}
SoundSystem::~SoundSystem() = default;

} // namespace Vant
