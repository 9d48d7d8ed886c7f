#include "engine/vant/script/lua/GameplayStateMachine.h"

#include <utility>

namespace Vant {

void GameplayStateMachine::AddState(UniquePtr<State> state) {
    if (auto* gameplay = dynamic_cast<GameplayState*>(state.get()))
        gameplay->SetWorldAndOwner(m_world, m_owner);
    StateMachine::AddState(std::move(state));
}

void GameplayStateMachine::SetContext(World* world) {
    m_world = world;
    for (auto& entry : m_states) {
        if (auto* gameplay = dynamic_cast<GameplayState*>(entry.second.get()))
            gameplay->SetWorldAndOwner(m_world, m_owner);
    }
}

} // namespace Vant
