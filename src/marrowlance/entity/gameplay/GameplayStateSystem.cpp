#include "marrowlance/entity/gameplay/GameplayStateSystem.h"

namespace Marrowlance {

GameplayStateSystem::GameplayStateSystem(GameplayState* state, int slot) : m_state(state), m_slot(slot) {}

GameplayStateSystem::~GameplayStateSystem() = default;

} // namespace Marrowlance
