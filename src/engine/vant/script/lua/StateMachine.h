#pragma once

#include <cstdint>

#include "engine/vant/script/lua/State.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Named states with enter, execute and exit hooks, one current state at a time. A change is scheduled by
// ChangeState and walked by Update through three slots: a pending exit runs (alone, in its own update),
// then the executing state runs, then the pending enter; the machine is idle once nothing is pending.
// The machine owns its states. Used on its owner's thread only; the hooks may change the machine,
// including deleting states, while it updates.
class StateMachine : public SelfAwareType {
public:
    static constexpr std::uint32_t kNoState = 0xFFFFFFFFu;

    // A slot: the state's id, and the state itself once looked up (a cache; the id decides).
    struct StateProxy {
        State* state = nullptr;
        std::uint32_t id = kNoState;
    };
    using StateMap = UnorderedMap<std::uint32_t, UniquePtr<State>>;

    StateMachine();
    // The slots' ids, and a clone of every state made through the type record of its dynamic type in the
    // process's type registry (a state type without a record is fatal).
    StateMachine(const StateMachine& other);
    StateMachine(StateMachine&& other) noexcept;
    StateMachine& operator=(const StateMachine&) = delete;
    StateMachine& operator=(StateMachine&&) = delete;
    ~StateMachine() override;

    VANT_SELF_AWARE_TYPE(StateMachine)

    // Inserts the state under its id; an id already present keeps its state and the new one is destroyed.
    virtual void AddState(UniquePtr<State> state);

    State* FindState(std::uint32_t id) const;
    State* GetState(UtfStringView name) const;
    // Schedules the state: the current one exits (unless it was never entered), then the state enters.
    // Null, and nothing changed, for a name the machine does not have.
    State* ChangeState(UtfStringView name);
    // A name the machine does not have does nothing. A slot that still names the state finds nothing and
    // is dropped by the next update.
    void DeleteState(UtfStringView name);
    // Finishes the current state: exited at the next update if it executes, never entered if it waits.
    void Deactivate();
    // The current state's name, empty when idle.
    const UtfString& GetCurrentState() const;
    std::uint32_t GetCurrentStateId() const { return m_currentState; }
    bool IsIdle() const { return m_currentState == kNoState; }
    void Update(float dt);

    const StateMap& GetStates() const { return m_states; }
    std::uint32_t GetEnterStateId() const { return m_enterState.id; }
    std::uint32_t GetExecuteStateId() const { return m_executeState.id; }
    std::uint32_t GetExitStateId() const { return m_exitState.id; }

protected:
    friend void RegisterStateMachineTypes(TypeRegistry& registry);

    State* Resolve(StateProxy& proxy);

    StateMap m_states;
    std::uint32_t m_currentState = kNoState;
    StateProxy m_enterState;
    StateProxy m_executeState;
    StateProxy m_exitState;

private:
    // States deleted by a hook while the machine updates live until the update ends.
    Vector<UniquePtr<State>> m_retired;
    int m_updateDepth = 0;
};

} // namespace Vant
