#pragma once

#include "engine/vant/entity/System.h"

namespace Marrowlance {

class GameplayState;
class GameplayStateSystem;

} // namespace Marrowlance

// It keeps its base's identity: reflected, listed, found and scheduled as "System".
template <> struct Vant::TypeName<Marrowlance::GameplayStateSystem> : Vant::Lit<"System"> {};

namespace Marrowlance {

// The gameplay state's hooks inside one of its worlds (slot 0, 1 or 2).
class GameplayStateSystem : public Vant::System {
public:
    GameplayStateSystem(GameplayState* state, int slot);
    ~GameplayStateSystem() override;

    GameplayState* GetState() const { return m_state; }
    int GetSlot() const { return m_slot; }

private:
    GameplayState* m_state;
    int m_slot;
};

} // namespace Marrowlance
