#include "engine/vant/entity/visibility/IsVisibleSystem.h"

namespace Vant {

IsVisibleSystem::IsVisibleSystem(System* octree) : m_octree(octree) {}
IsVisibleSystem::~IsVisibleSystem() = default;

} // namespace Vant
