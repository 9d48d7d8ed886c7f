#include "marrowlance/entity/gameplay/GameplayStateSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

GameplayStateSystem::GameplayStateSystem(GameplayState* state, int slot) : m_state(state), m_slot(slot) {}

GameplayStateSystem::~GameplayStateSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::GameplayStateSystem);
