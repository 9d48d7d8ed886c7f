#pragma once

#include "engine/vant/script/lua/StateMachine.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class World;

// The base of the game's gameplay states: the world they run in and the entity that owns their machine,
// both given by the machine. The concrete states come with the game's units.
class GameplayState : public State {
public:
    using State::State;

    VANT_SELF_AWARE_TYPE(GameplayState)

    void SetWorldAndOwner(World* world, Entity owner) {
        m_world = world;
        m_owner = owner;
    }
    World* GetWorld() const { return m_world; }
    Entity GetOwner() const { return m_owner; }

protected:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    World* m_world = nullptr;
    Entity m_owner;
};

// A machine of gameplay states, run by an entity in a world (not owned).
class GameplayStateMachine : public StateMachine {
public:
    GameplayStateMachine() = default;
    GameplayStateMachine(World* world, Entity owner) : m_world(world), m_owner(owner) {}
    GameplayStateMachine(const GameplayStateMachine& other) = default;
    GameplayStateMachine(GameplayStateMachine&& other) noexcept = default;

    VANT_SELF_AWARE_TYPE(GameplayStateMachine)

    // A gameplay state gets the machine's world and owner first.
    void AddState(UniquePtr<State> state) override;
    // The world the machine runs in from now on, given to every gameplay state it has.
    void SetContext(World* world);
    World* GetWorld() const { return m_world; }
    Entity GetOwner() const { return m_owner; }

private:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    World* m_world = nullptr;
    Entity m_owner;
};

} // namespace Vant
